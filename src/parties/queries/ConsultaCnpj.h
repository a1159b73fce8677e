#pragma once

#include "parties/queries/ConfNf.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace parties::queries {

// A company as the federal CNPJ provider describes it; texts with their double spaces gone.
struct CnpjCompany {
    QString tipo;
    QString razaoSocial;
    QString porte;
    QDate abertura;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString situacao;
    QString cnaePrincipal;
    QStringList cnaeSecundarios;
    QString email;
    QString telefone;
};

// A session with the federal CNPJ provider at URLConsultaCNPJ. Its cookies tie the CAPTCHA
// picture to the query that answers it:
//   GET  <base>/captcha   the picture (PNG); the provider opens the session with a cookie
//   POST <base>/consulta  form fields cnpj (bare) and captcha (the text read); answers a
//                         JSON object with the company, or {"erro": text} / an error status
class SessaoCnpj {
public:
    explicit SessaoCnpj(const ConfNf& conf);
    ~SessaoCnpj();

    // False when no provider address is set.
    bool configurada() const;
    // A new CAPTCHA picture. Throws QueryError.
    QByteArray captcha();
    // The company of `cnpj` (punctuation dropped), with the CAPTCHA text as typed. Throws
    // QueryError with the provider's own message (a CAPTCHA read wrong, an unknown CNPJ).
    CnpjCompany consulta(const QString& cnpj, const QString& textoCaptcha);

private:
    QUrl endereco(const QString& caminho) const;

    ConfNf conf_;
    std::unique_ptr<QNetworkAccessManager> rede_;
};

}  // namespace parties::queries
