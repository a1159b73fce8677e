// The distribution service's answer read as a batch: each docZip unpacked with zlib and
// summarised by its schema; a batch with one bad document is refused whole.
#include "inbox/distribution/DocZip.h"
#include "inbox/distribution/DistributionRequest.h"
#include "inbox/distribution/DocumentSummary.h"
#include "inbox/distribution/DistributionAnswer.h"

#include <QFile>
#include <QTest>

using inbox::DocumentKind;

namespace {

// The folder comes from the TALVORA_FIXTURES macro. A missing file aborts the whole run with
// qFatal instead of failing one test.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// xNome holds an escaped ampersand, so the summary test also checks entity decoding to "FORNECEDOR
// & FILHOS".
const QByteArray resumo =
    "<resNFe versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><chNFe>35260111222333000181550010000012341000012345</chNFe>"
    "<CNPJ>11222333000181</CNPJ><xNome>FORNECEDOR &amp; FILHOS</xNome><IE>110042490114</IE>"
    "<dhEmi>2026-01-15T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1234.56</vNF><digVal>abc=</digVal>"
    "<dhRecbto>2026-01-15T10:01:00-03:00</dhRecbto><nProt>135260000000001</nProt><cSitNFe>3</cSitNFe></resNFe>";

// Puts packDocZip's output straight into the element unescaped. The tests treat that output as
// base64, which needs no escaping.
QByteArray docZip(const QString& nsu, const QString& schema, const QByteArray& xml)
{
    return "<docZip NSU=\"" + nsu.toUtf8() + "\" schema=\"" + schema.toUtf8() + "\">" + inbox::packDocZip(xml)
        + "</docZip>";
}

// ultNSU and maxNSU are fixed at 3 and 9. The default cStat 138 is the value
// batchIsReadAndSummarised expects back.
QByteArray answer(const QByteArray& docs, int cStat = 138)
{
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<nfeDistDFeInteresseResponse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\">"
           "<nfeDistDFeInteresseResult><retDistDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
           "<tpAmb>1</tpAmb><verAplic>1.0</verAplic><cStat>"
        + QByteArray::number(cStat)
        + "</cStat><xMotivo>Documento(s) localizado(s)</xMotivo><dhResp>2026-12-15T10:00:00-03:00</dhResp>"
          "<ultNSU>000000000000003</ultNSU><maxNSU>000000000000009</maxNSU><loteDistDFeInt>"
        + docs + "</loteDistDFeInt></retDistDFeInt></nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse>"
                 "</soap:Body></soap:Envelope>";
}

}  // namespace

class DistributionAnswerTest : public QObject {
    Q_OBJECT

private slots:
    void batchIsReadAndSummarised()
    {
        const QByteArray full = fixture(QStringLiteral("akretion__nfelib__42210775277525000178550030000266631762885493-procNFe.xml"));
        const QByteArray event =
            "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
            "<infEvento Id=\"ID1101113526011122233300018155001000001234100001234501\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb>"
            "<CNPJ>11222333000181</CNPJ><chNFe>35260111222333000181550010000012341000012345</chNFe>"
            "<dhEvento>2026-01-16T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
            "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
            "<nProt>135260000000001</nProt><xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento></evento>"
            "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
            "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
            "<chNFe>35260111222333000181550010000012341000012345</chNFe><tpEvento>110111</tpEvento></infEvento>"
            "</retEvento></procEventoNFe>";

        const inbox::DistributionAnswer r = inbox::readDistributionAnswer(
            answer(docZip(QStringLiteral("000000000000001"), QStringLiteral("resNFe_v1.01.xsd"), resumo)
                   + docZip(QStringLiteral("000000000000002"), QStringLiteral("procNFe_v4.00.xsd"), full)
                   + docZip(QStringLiteral("000000000000003"), QStringLiteral("procEventoNFe_v1.00.xsd"), event)));
        QCOMPARE(r.cStat, 138);
        QCOMPARE(r.ultNSU, QStringLiteral("000000000000003"));
        QCOMPARE(r.maxNSU, QStringLiteral("000000000000009"));
        QCOMPARE(r.documentos.size(), 3);
        // The second document unpacks to exactly the fixture bytes, so packing and unpacking
        // round-trip.
        QCOMPARE(r.documentos.at(1).xml, full);

        const inbox::DocumentSummary s = inbox::summariseDocument(r.documentos.at(0));
        QCOMPARE(int(s.tipo), int(DocumentKind::Resumo));
        QCOMPARE(s.chave, QStringLiteral("35260111222333000181550010000012341000012345"));
        QCOMPARE(s.nomeEmitente, QStringLiteral("FORNECEDOR & FILHOS"));
        // Compared as an exact Decimal parsed from "1234.56", not as a floating value.
        QCOMPARE(s.valor, store::Decimal::fromSqlText(QStringLiteral("1234.56")).value());
        QCOMPARE(s.situacao, 3);

        const inbox::DocumentSummary c = inbox::summariseDocument(r.documentos.at(1));
        QCOMPARE(int(c.tipo), int(DocumentKind::Completa));
        QCOMPARE(c.chave, QStringLiteral("42210775277525000178550030000266631762885493"));
        QCOMPARE(c.cnpjEmitente, QStringLiteral("75277525000178"));
        QCOMPARE(c.situacao, 100);

        // The third document, packed under the event schema, summarises as an Evento. It takes its
        // key and CNPJ from the event's own fields.
        const inbox::DocumentSummary e = inbox::summariseDocument(r.documentos.at(2));
        QCOMPARE(int(e.tipo), int(DocumentKind::Evento));
        QCOMPARE(e.tpEvento, QStringLiteral("110111"));
        QCOMPARE(e.cStatEvento, 135);
        QCOMPARE(e.chave, QStringLiteral("35260111222333000181550010000012341000012345"));
        QCOMPARE(e.cnpjEmitente, QStringLiteral("11222333000181"));
    }

    void badBatchesAreRefusedWhole_data()
    {
        // Each row is a whole answer that must throw DistributionAnswerError. The first two put a
        // good document before the bad one, so one good document does not save the batch.
        QTest::addColumn<QByteArray>("answer");
        const QByteArray good = docZip(QStringLiteral("000000000000001"), QStringLiteral("resNFe_v1.01.xsd"), resumo);
        // Decodes the packed bytes, drops the last 12 and re-encodes them below, giving valid
        // base64 around a truncated compressed stream.
        QByteArray cut = inbox::packDocZip(resumo);
        cut = QByteArray::fromBase64(cut);
        cut.chop(12);
        // 80 MB of blanks pack into a few kilobytes: refused rather than unpacked.
        const QByteArray bomb = inbox::packDocZip(QByteArray(80 * 1024 * 1024, ' '));
        QTest::newRow("not base64") << answer(good + "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">!!!</docZip>");
        QTest::newRow("gzip cut short") << answer(good + "<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">" + cut.toBase64() + "</docZip>");
        QTest::newRow("unpacks too large") << answer("<docZip NSU=\"2\" schema=\"resNFe_v1.01.xsd\">" + bomb + "</docZip>");
        // An answer must be XML with the expected structure; plain HTML and unclosed XML are both
        // refused.
        QTest::newRow("not an answer") << QByteArray("<html><body>erro</body></html>");
        QTest::newRow("not XML") << QByteArray("<retDistDFeInt><cStat>138");
    }

    void badBatchesAreRefusedWhole()
    {
        QFETCH(QByteArray, answer);
        QVERIFY_THROWS_EXCEPTION(inbox::DistributionAnswerError, inbox::readDistributionAnswer(answer));
    }

    void nothingNew()
    {
        // With cStat 137 and an empty lot, nadaNovo holds and no documents are returned.
        const inbox::DistributionAnswer r = inbox::readDistributionAnswer(answer(QByteArray(), 137));
        QVERIFY(r.nadaNovo());
        QVERIFY(r.documentos.isEmpty());
    }

    void requests()
    {
        // The first field appears as tpAmb and the second as cUFAutor. A 14-digit number goes out
        // as CNPJ, while the 11-digit one below goes out as CPF.
        const inbox::DistributionRequest p{1, QStringLiteral("35"), QStringLiteral("99888777000161")};
        // nsuText pads to 15 digits: 0 becomes "000000000000000" and 42 becomes "000000000000042".
        const QByteArray byNsu = p.byLastNsu(inbox::nsuText(0));
        QVERIFY(byNsu.contains("<distDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb>"
                               "<cUFAutor>35</cUFAutor><CNPJ>99888777000161</CNPJ><distNSU><ultNSU>000000000000000</ultNSU>"
                               "</distNSU></distDFeInt>"));
        // The request body is wrapped in the nfeDistDFeInteresse element of the distribution web
        // service namespace.
        QVERIFY(byNsu.contains("<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\">"));
        // byAccessKey passes the key through as given, with no padding or length check shown here.
        QVERIFY(p.byAccessKey(QStringLiteral("3526")).contains("<consChNFe><chNFe>3526</chNFe></consChNFe>"));
        const inbox::DistributionRequest cpf{2, QStringLiteral("35"), QStringLiteral("12345678909")};
        QVERIFY(cpf.byNsuNumber(inbox::nsuText(42)).contains("<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CPF>12345678909</CPF>"
                                                       "<consNSU><NSU>000000000000042</NSU></consNSU>"));
    }
};

QTEST_GUILESS_MAIN(DistributionAnswerTest)
#include "test_distribution_answer.moc"
