#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace intake {

// The fields of an authorised NF-e that a purchase is made from. Money values are
// rounded to four decimals; quantities and unit prices are kept as the invoice gives them.
// A missing element reads as an empty text or zero.
struct NfeAddress {
    QString xLgr, nro, xCpl, xBairro, CEP, xMun, UF, fone;
};

struct NfeEmitter {
    QString CNPJ, CPF, xNome, xFant, IE, IM;
    NfeAddress ender;
    // The CNPJ, or the CPF of an individual emitter.
    QString documento() const { return CNPJ.isEmpty() ? CPF : CNPJ; }
};

struct NfeItem {
    int nItem = 0;
    QString cProd, cEAN, xProd, NCM, CEST, uCom;
    double qCom = 0, vUnCom = 0;
    double vFrete = 0, vSeg = 0, vDesc = 0, vOutro = 0;
    double vICMSST = 0, vBCSTRet = 0, vICMSSTRet = 0, pST = 0;
    double vIPI = 0;
};

struct NfeDuplicate {
    QString nDup;
    QDate dVenc;
    double vDup = 0;
};

struct NfeTotals {
    double vProd = 0, vFrete = 0, vSeg = 0, vDesc = 0, vIPI = 0, vOutro = 0, vNF = 0;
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
};

}  // namespace intake
