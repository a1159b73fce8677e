#pragma once

#include "intake/nfe/NfeDocument.h"

#include <QList>
#include <QString>

// What a DANFE says of an invoice, in the texts it prints them with, read once: the A4 sheet,
// the simplified label page and the thermal labels all draw from it.
namespace reports::danfe {

struct DanfePart {
    QString nome;
    QString documento;  // the CNPJ or CPF, formatted
    QString ie;
    QString uf;
};

struct ItemDanfe {
    QString codigo;
    QString descricao;
    QString informacao;  // infAdProd
    QString ncm;
    QString cst;
    QString cfop;
    QString unidade;
    QString quantidade;
    QString valorUnitario;
    QString valorTotal;
    QString baseIcms;
    QString valorIcms;
    QString valorIpi;
    QString aliquotaIcms;
    QString aliquotaIpi;
};

struct DanfeScene {
    QString chave;      // the access key, as its barcode carries it
    QString situacao;   // "NF-e CANCELADA", "SEM VALOR FISCAL", ...; empty for a valid invoice
    QString protocolo;  // "nProt - dd/mm/yyyy hh:mm:ss"; empty without one
    QString numero;     // "000.001.234"
    QString serie;      // "001"
    QString tipo;       // tpNF: "0" entrada, "1" saída
    QString emissao;    // "dd/mm/yyyy"
    QString valorTotal; // vNF, "1.234,50"
    QString email;      // the store's, under the issuer's address on the A4 sheet
    DanfePart emitente;
    DanfePart destinatario;
    QList<ItemDanfe> itens;
    // The whole invoice, for the A4 sheet's boxes (taxes, transport, addresses) only it prints.
    intake::NfeDocument nota;
};

DanfeScene danfeScene(intake::NfeDocument nota, const QString& email = {});

// "0 - ENTRADA" / "1 - SAÍDA" of a tpNF.
QString operationKind(const QString& tpNF);

}  // namespace reports::danfe
