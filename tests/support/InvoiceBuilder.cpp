#include "support/InvoiceBuilder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace testsupport {

namespace {

QString esc(const QString& s)
{
    return s.toHtmlEscaped();
}

QString tag(const char* name, const QString& value)
{
    return value.isEmpty() ? QString() : QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), esc(value));
}

QString itemXml(const InvoiceItem& i, int n)
{
    const double vProd = i.qCom.toDouble() * i.vUnCom.toDouble();
    QString icms = QStringLiteral("<ICMS><ICMS10><orig>0</orig><CST>10</CST>") + tag("vICMSST", i.vICMSST)
        + tag("vBCSTRet", i.vBCSTRet) + tag("pST", i.pST) + tag("vICMSSTRet", i.vICMSSTRet)
        + QStringLiteral("</ICMS10></ICMS>");
    QString ipi = i.vIPI.isEmpty() ? QString()
                                   : QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>%1</IPITrib></IPI>")
                                         .arg(tag("vIPI", i.vIPI));
    // An IBS/CBS group with look-alike names must not disturb the values read.
    QString ibs = QStringLiteral("<IBSCBS><CST>000</CST><gIBSCBS><vBC>1.00</vBC><vIPI>999.00</vIPI></gIBSCBS></IBSCBS>");
    return QStringLiteral("<det nItem=\"%1\"><prod>").arg(n) + tag("cProd", i.cProd)
        + QStringLiteral("<cEAN>%1</cEAN>").arg(esc(i.cEAN)) + tag("xProd", i.xProd) + tag("NCM", i.NCM)
        + tag("CEST", i.CEST) + tag("CFOP", QStringLiteral("5102")) + tag("uCom", i.uCom) + tag("qCom", i.qCom)
        + tag("vUnCom", i.vUnCom) + tag("vProd", QString::number(vProd, 'f', 2)) + tag("vFrete", i.vFrete)
        + tag("vSeg", i.vSeg) + tag("vDesc", i.vDesc) + tag("vOutro", i.vOutro)
        + QStringLiteral("</prod><imposto>") + icms + ipi + ibs + QStringLiteral("</imposto>")
        + tag("infAdProd", i.infAdProd) + QStringLiteral("</det>");
}

}  // namespace

QByteArray Invoice::xml() const
{
    double sum = 0;
    QString dets;
    for (int n = 0; n < items.size(); ++n) {
        dets += itemXml(items.at(n), n + 1);
        sum += items.at(n).qCom.toDouble() * items.at(n).vUnCom.toDouble();
    }
    QString cobr;
    if (!dups.isEmpty()) {
        cobr = QStringLiteral("<cobr>");
        for (const InvoiceDup& d : dups)
            cobr += QStringLiteral("<dup>") + tag("nDup", d.nDup) + tag("dVenc", d.dVenc) + tag("vDup", d.vDup)
                + QStringLiteral("</dup>");
        cobr += QStringLiteral("</cobr>");
    }
    const QString total = vNF.isEmpty() ? QString::number(sum, 'f', 2) : vNF;
    const QString infNFe =
        QStringLiteral("<infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><cUF>35</cUF>").arg(chave) + tag("nNF", nNF)
        + tag("dhEmi", dhEmi) + tag("tpAmb", tpAmb) + QStringLiteral("</ide><emit>") + tag("CNPJ", emitCnpj) + tag("xNome", xNome)
        + tag("xFant", xFant) + QStringLiteral("<enderEmit>") + tag("xLgr", xLgr) + tag("nro", nro)
        + tag("xBairro", xBairro) + tag("xMun", xMun) + tag("UF", UF) + tag("CEP", CEP) + tag("fone", fone)
        + QStringLiteral("</enderEmit>") + tag("IE", IE) + QStringLiteral("</emit><dest>") + tag("CNPJ", destCnpj)
        + QStringLiteral("</dest>") + dets + QStringLiteral("<total><ICMSTot>")
        + tag("vProd", QString::number(sum, 'f', 2)) + tag("vNF", total) + QStringLiteral("</ICMSTot></total>") + cobr
        + (infCpl.isEmpty() && infAdFisco.isEmpty()
               ? QString()
               : QStringLiteral("<infAdic>") + tag("infAdFisco", infAdFisco) + tag("infCpl", infCpl)
                     + QStringLiteral("</infAdic>"))
        + QStringLiteral("</infNFe>");
    QString body = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFe + QStringLiteral("</NFe>");
    if (authorised)
        body = QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + body
            + QStringLiteral("<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>%2</cStat></infProt></protNFe>")
                  .arg(chave, cStat)
            + afterProtocol + QStringLiteral("</nfeProc>");
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding) + body;
    QStringEncoder encoder(encoding == QLatin1String("UTF-8") ? QStringConverter::Utf8 : QStringConverter::Latin1);
    return encoder.encode(text);
}

Invoice manyItems(int count)
{
    Invoice inv;
    inv.items.clear();
    for (int i = 1; i <= count; ++i) {
        InvoiceItem item;
        item.cProd = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        item.xProd = QStringLiteral("PRODUTO NUMERO %1").arg(i);
        inv.items << item;
    }
    return inv;
}

QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

}  // namespace testsupport
