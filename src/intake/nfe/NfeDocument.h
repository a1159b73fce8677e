#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace intake {

// The fields of an authorised NF-e that a purchase is made from. Numbers are taken as the
// invoice writes them, once they have the layout's form (NfeForms.h).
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
    double qCom = 0;
    double vUnCom = 0;
    double vFrete = 0;
    double vSeg = 0;
    double vDesc = 0;
    double vOutro = 0;
    double vICMSST = 0;
    double vBCSTRet = 0;
    double vICMSSTRet = 0;
    double pST = 0;
    double vIPI = 0;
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
    double vDup = 0;
};

struct NfeTotals {
    double vProd = 0;
    double vFrete = 0;
    double vSeg = 0;
    double vDesc = 0;
    double vIPI = 0;
    double vOutro = 0;
    double vNF = 0;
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
};

}  // namespace intake
