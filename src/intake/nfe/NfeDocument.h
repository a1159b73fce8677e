#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace intake {

// The fields of an authorised NF-e that a purchase is made from. Numbers are taken as the
// invoice writes them, once they have the layout's form (NfeForms.h), exact to five decimals
// (a unit value's further decimals rounded once).
// A missing element reads as an empty text or zero.
struct NfeAddress {
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    QString CEP;
    QString xMun;
    QString UF;
    QString fone;
};

struct NfeEmitter {
    QString CNPJ;
    QString CPF;
    QString xNome;
    QString xFant;
    QString IE;
    QString IM;
    NfeAddress ender;
    // The CNPJ, or the CPF of an individual emitter.
    QString documento() const { return CNPJ.isEmpty() ? CPF : CNPJ; }
};

struct NfeItem {
    int nItem = 0;
    QString cProd;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString CEST;
    QString uCom;
    store::Decimal qCom;
    store::Decimal vUnCom;
    store::Decimal vFrete;
    store::Decimal vSeg;
    store::Decimal vDesc;
    store::Decimal vOutro;
    store::Decimal vICMSST;
    store::Decimal vBCSTRet;
    store::Decimal vICMSSTRet;
    store::Decimal pST;
    store::Decimal vIPI;
    // Read only for the DANFE, as the invoice writes them.
    QString CFOP;
    QString CST;  // origin followed by the CST, or the CSOSN
    QString vProd;
    QString vBC;
    QString pICMS;
    QString vICMS;
    QString pIPI;
    QString infAdProd;  // the item's additional information
};

struct NfeDuplicate {
    QString nDup;
    QDate dVenc;
    store::Decimal vDup;
};

struct NfeTotals {
    store::Decimal vProd;
    store::Decimal vFrete;
    store::Decimal vSeg;
    store::Decimal vDesc;
    store::Decimal vIPI;
    store::Decimal vOutro;
    store::Decimal vNF;
};

// What the DANFE shows besides the purchase's fields: texts as the invoice writes them, keyed
// by the element's parent and name ("ide/natOp", "enderDest/xMun", "ICMSTot/vBC", "vol/qVol").
struct NfeDanfeFields {
    QHash<QString, QString> campos;
    QString value(const char* key) const { return campos.value(QLatin1String(key)); }
};

struct NfeDocument {
    QString versao;
    QString chNFe;  // from the authorisation protocol; empty when the invoice has none
    QString nNF;
    QDate dhEmi;
    NfeEmitter emitente;  // emit: a Qt keyword
    QString destDocumento;  // dest CNPJ, or CPF
    NfeTotals total;
    QList<NfeItem> det;
    QList<NfeDuplicate> dup;
    NfeDanfeFields danfe;  // filled only when asked for
    // The file carries the authority's registration of this invoice's cancellation.
    bool cancelada = false;
    QString cStatProtocolo;  // the authorisation protocol's status: 100, 150, or a denial
    // The invoice carries its issuer's signature (a Signature element in NFe): only then is
    // there a signature to check.
    bool assinada = false;
};

}  // namespace intake
