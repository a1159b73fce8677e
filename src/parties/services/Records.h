#pragma once

#include <QDate>
#include <QString>

// What the online look-ups hand to the registration windows.
namespace parties::services {

struct TCadastro_cliente {
    bool consultou = false;  // a CNPJ query window returned a name
    bool encontrou = false;
    int codigo = 0;  // the service's code of the party
    QString cnpj;
    QString ie;
    QString im;
    QString cnae;
    QString nome;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    int id_cidade = 0;
    QString cidade;
    QString uf;
    QString fone;
    QString email;
    QString email_nfe;
    QString email_financeiro;
    QString placa;
    QString uf_placa;
    QString rntc;
    QDate dt_nascim_abertura;
    QDate dt_baixa;
    QString regime_apuracao;
    QString obs_geral;
    int consult_SEFAZ_cStat = 0;
    QString consult_SEFAZ_Motivo;
};

struct TCadastro_prod {
    bool definido = false;  // the service answered "OK"
    int codigo = 0;
    QString barra;
    QString ref;
    QString descricao;
    QString un;
    QString marca;
    QString grupo;
    QString similar;
    double estoque = 0;
    double custo = 0;
    double venda = 0;
    QString ncm;
    QString cest;
};

struct TEndereco {
    bool definido = false;  // the service answered "OK"
    QString cep;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString latitude;
    QString longitude;
};

}  // namespace parties::services
