#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace testsupport {

// Small NF-e documents made to show one rule each.
struct InvoiceItem {
    QString cProd = QStringLiteral("A1");
    QString cEAN = QStringLiteral("SEM GTIN");
    QString xProd = QStringLiteral("PRODUTO DE TESTE");
    QString infAdProd;
    QString NCM = QStringLiteral("22021000");
    QString CEST;
    QString uCom = QStringLiteral("UN");
    QString qCom = QStringLiteral("2.0000");
    QString vUnCom = QStringLiteral("10.0000000000");
    QString vFrete;
    QString vSeg;
    QString vDesc;
    QString vOutro;
    QString vICMSST;
    QString vIPI;
    QString vBCSTRet;
    QString vICMSSTRet;
    QString pST;
};

struct InvoiceDup {
    QString nDup;
    QString dVenc;
    QString vDup;
};

struct Invoice {
    QString chave = QStringLiteral("35260111222333000181550010000012341000012345");
    bool authorised = true;
    QString cStat = QStringLiteral("100");  // the protocol's status
    QString afterProtocol;  // XML placed after the protocol (events), when authorised
    QString nNF = QStringLiteral("1234");
    QString dhEmi = QStringLiteral("2026-01-15T10:00:00-03:00");
    QString emitCnpj = QStringLiteral("11222333000181");
    QString xNome = QStringLiteral("FORNECEDOR DE TESTE LTDA");
    QString xFant = QStringLiteral("FORNECEDOR");
    QString IE = QStringLiteral("110042490114");
    QString xLgr = QStringLiteral("RUA DAS FLORES");
    QString nro = QStringLiteral("100");
    QString xBairro = QStringLiteral("CENTRO");
    QString CEP = QStringLiteral("01310100");
    QString xMun = QStringLiteral("SAO PAULO");
    QString UF = QStringLiteral("SP");
    QString fone = QStringLiteral("1133334444");
    QString destCnpj = QStringLiteral("99888777000161");
    QString encoding = QStringLiteral("UTF-8");
    QList<InvoiceItem> items{InvoiceItem{}};
    QList<InvoiceDup> dups;
    QString vNF;  // default: the sum of the items
    QString tpAmb = QStringLiteral("1");  // 2: the test environment
    QString infCpl;
    QString infAdFisco;


    QByteArray xml() const;
};

// The default invoice with `count` items "PRODUTO NUMERO n", codes P0001 onwards.
Invoice manyItems(int count);

// Writes the bytes into dir/name and returns the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes);

}  // namespace testsupport
