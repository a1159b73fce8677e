#include "support/CliRun.h"
#include "support/InvoiceBuilder.h"
#include "support/InvoiceText.h"
#include "support/PdfProbe.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using store::Engine;

using testsupport::bytesOf;
using testsupport::elements;
using testsupport::grouped;
using testsupport::manyItems;
using testsupport::nfeFixture;
using testsupport::ownKey;

namespace {

QString money(const QString& layoutValue)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(layoutValue.toDouble(), 'f', 2);
}

testsupport::CliRun danfeOfFile(const QString& xml, const QString& pdf)
{
    return testsupport::runCli({"danfe", "--xml", xml, "--pdf", pdf});
}

// What every sheet must show: the key in groups of four and its own "FOLHA i/N"; and every
// item once over the whole document. Returns the text of all sheets.
QString checkSheets(const QString& pdf, const QString& key, const QStringList& codes)
{
    const int pages = testsupport::pdfPages(pdf);
    QString all;
    QMap<QString, int> seen;
    for (int p = 1; p <= pages; ++p) {
        const QString text = testsupport::pdfLayoutText(pdf, p);
        if (!text.contains(grouped(key)))
            QTest::qFail(qPrintable(QString("no key on sheet %1").arg(p)), __FILE__, __LINE__);
        if (!text.contains(QString("FOLHA %1/%2").arg(p).arg(pages)))
            QTest::qFail(qPrintable(QString("no FOLHA %1/%2").arg(p).arg(pages)), __FILE__, __LINE__);
        for (const auto& w : testsupport::pdfWords(pdf, p))
            if (codes.contains(w.text))
                ++seen[w.text];
        all += text;
    }
    for (const QString& code : codes)
        if (seen.value(code) != codes.count(code))
            QTest::qFail(qPrintable(QString("item %1 printed %2 times").arg(code).arg(seen.value(code))), __FILE__,
                         __LINE__);
    return all;
}

// `situacao` across every sheet, and no other marking; none at all when it is empty.
void checkMarking(const QString& pdf, const QString& situacao)
{
    static const QStringList markings{"SEM VALOR FISCAL", "NF-e CANCELADA", "NF-e DENEGADA"};
    for (int p = 1; p <= testsupport::pdfPages(pdf); ++p) {
        const QString text = testsupport::pdfLayoutText(pdf, p);
        if (!situacao.isEmpty() && !text.contains(situacao))
            QTest::qFail(qPrintable(QString("no \"%1\" on sheet %2").arg(situacao).arg(p)), __FILE__, __LINE__);
        for (const QString& m : markings)
            if (text.contains(m) && !situacao.contains(m))
                QTest::qFail(qPrintable(QString("\"%1\" on sheet %2").arg(m).arg(p)), __FILE__, __LINE__);
    }
}

}  // namespace

class DanfeTest : public QObject {
    Q_OBJECT
private slots:
    // Real invoices: the key and "FOLHA i/N" on every sheet, every item once, the totals of
    // the XML with two decimals, "SEM VALOR FISCAL" only for the test environment's invoice, "NF-e CANCELADA" for the one
    // that carries its cancellation.
    void realInvoices_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("situacao");
        // Its protocol carries another key: it authorises another invoice, not this one.
        QTest::newRow("41 items, another invoice's protocol") << "nfephp-org__sped-da__nfe.xml" << "SEM VALOR FISCAL";
        QTest::newRow("test environment") << "nfephp-org__sped-da__mod55-nfe.xml" << "SEM VALOR FISCAL";
        QTest::newRow("ICMS ST, accents") << "akretion__nfelib__35180834128745000152550010000476491552806942-nfe.xml" << QString();
        QTest::newRow("IBS/CBS groups") << "akretion__nfelib__nfe_reforma_tributaria.xml" << QString();
        QTest::newRow("cancellation event") << "nfephp-org__sped-da__cancelada_55_new.xml" << "NF-e CANCELADA";
    }
    void realInvoices()
    {
        QFETCH(QString, file);
        QFETCH(QString, situacao);
        const QByteArray xml = bytesOf(nfeFixture(file));
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const auto run = danfeOfFile(nfeFixture(file), pdf);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString key = ownKey(xml);  // the invoice's own key, whatever its protocol says
        QCOMPARE(key.size(), 44);
        const QString all = checkSheets(pdf, key, elements(xml, "cProd"));
        const QString first = testsupport::pdfLayoutText(pdf, 1);
        QVERIFY2(first.contains(money(elements(xml, "vNF").value(0))), qPrintable(first));
        QVERIFY(first.contains(money(elements(xml, "vProd").constLast())));
        checkMarking(pdf, situacao);
        QVERIFY(first.contains("RECEBEMOS DE"));
        QVERIFY(!testsupport::pdfLayoutText(pdf, testsupport::pdfPages(pdf)).contains("RECEBEMOS DE")
                || testsupport::pdfPages(pdf) == 1);
        QVERIFY(!all.contains("FATURA") && !all.contains("EAN"));
        QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList{key});
        if (file.contains("reforma"))
            QVERIFY2(first.contains("VALOR DO IBS 50,00") || first.contains(money("87.29")), qPrintable(first));
    }

    // Code 128 takes the key as it is: an all-digit key, and one carrying an alphanumeric
    // CNPJ, both read back from the rendered page.
    void keyBarcode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("digits") << "35260111222333000181550010000012341000012345";
        QTest::newRow("letters") << "35260112ABC345000181550010000012341000012345";
    }
    void keyBarcode()
    {
        QFETCH(QString, key);
        testsupport::Invoice inv;
        inv.chave = key;
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const auto run = danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", inv.xml()), pdf);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList{key});
        QVERIFY(testsupport::pdfLayoutText(pdf).contains(grouped(key)));
    }

    // Across every sheet: "SEM VALOR FISCAL" without a protocol or in the test environment,
    // "NF-e DENEGADA" for a denial, "NF-e CANCELADA" for a registered cancellation event of
    // this invoice; events the authority refused, or of another invoice, change nothing.
    void situacao_data()
    {
        const QString key = testsupport::Invoice().chave;
        const auto evento = [&](const char* tipo, const char* cStat, const QString& chave) {
            return QString("<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><cStat>%2</cStat>"
                           "<chNFe>%3</chNFe><tpEvento>%1</tpEvento></infEvento></retEvento>")
                .arg(tipo, cStat, chave);
        };
        QTest::addColumn<bool>("authorised");
        QTest::addColumn<QString>("tpAmb");
        QTest::addColumn<QString>("cStat");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("expected");
        QTest::newRow("authorised") << true << "1" << "100" << QString() << QString();
        QTest::newRow("authorised out of time") << true << "1" << "150" << QString() << QString();
        QTest::newRow("test environment") << true << "2" << "100" << QString() << "SEM VALOR FISCAL";
        QTest::newRow("no protocol") << false << "1" << "100" << QString() << "SEM VALOR FISCAL";
        QTest::newRow("denied 302") << true << "1" << "302" << QString() << "NF-e DENEGADA";
        QTest::newRow("denied 110") << true << "1" << "110" << QString() << "NF-e DENEGADA";
        QTest::newRow("rejected 204") << true << "1" << "204" << QString() << "SEM VALOR FISCAL";
        QTest::newRow("cancelled in the protocol") << true << "1" << "101" << QString() << "NF-e CANCELADA";
        QTest::newRow("cancellation 135") << true << "1" << "100" << evento("110111", "135", key) << "NF-e CANCELADA";
        QTest::newRow("cancellation out of time")
            << true << "1" << "100" << evento("110111", "155", key) << "NF-e CANCELADA";
        QTest::newRow("cancellation with its request")
            << true << "1" << "100"
            << "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento><tpEvento>110111</tpEvento>"
               "</infEvento></evento>" + evento("110111", "135", key) + "</procEventoNFe>"
            << "NF-e CANCELADA";
        QTest::newRow("cancellation refused") << true << "1" << "100" << evento("110111", "573", key) << QString();
        QTest::newRow("correction letter") << true << "1" << "100" << evento("110110", "135", key) << QString();
        QTest::newRow("another invoice's cancellation")
            << true << "1" << "100" << evento("110111", "135", QString(key).replace(40, 4, "9999")) << QString();
        QTest::newRow("another invoice's protocol") << true << "1" << "100" << "@OTHER@" << "SEM VALOR FISCAL";
        QTest::newRow("cancelled in the test environment")
            << true << "2" << "100" << evento("110111", "135", key) << "NF-e CANCELADA - SEM VALOR FISCAL";
    }
    void situacao()
    {
        QFETCH(bool, authorised);
        QFETCH(QString, tpAmb);
        QFETCH(QString, cStat);
        QFETCH(QString, events);
        QFETCH(QString, expected);
        testsupport::Invoice inv = manyItems(120);
        inv.authorised = authorised;
        inv.tpAmb = tpAmb;
        inv.cStat = cStat;
        if (events == "@OTHER@") {  // the protocol names a key that is not the invoice's
            inv.afterProtocol.clear();
            const QString own = inv.chave;
            inv.chave = QString(own).replace(40, 4, "9999");
            QByteArray xml = inv.xml();
            xml.replace(QString("Id=\"NFe%1\"").arg(inv.chave).toUtf8(), QString("Id=\"NFe%1\"").arg(own).toUtf8());
            inv.chave = own;
            QTemporaryDir out;
            const QString pdf = out.filePath("danfe.pdf");
            QCOMPARE(danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", xml), pdf).status, 0);
            checkMarking(pdf, expected);
            QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList{own});
            return;
        }
        inv.afterProtocol = events;
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        QCOMPARE(danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", inv.xml()), pdf).status, 0);
        QVERIFY(testsupport::pdfPages(pdf) > 1);
        checkMarking(pdf, expected);
        QVERIFY(testsupport::pdfLayoutText(pdf).contains(grouped(inv.chave)));
    }

    // A description longer than its column is printed whole, on the lines below, with the
    // item's additional information after it; the next item follows.
    void wholeDescription()
    {
        testsupport::Invoice inv;
        inv.items.first().xProd = "PARAFUSO SEXTAVADO ACO INOX CABECA FLANGEADA ROSCA TOTAL M8X40 "
                                  "EMBALAGEM COM CEM UNIDADES LINHA INDUSTRIAL PESADA REFORCADA";
        inv.items.first().infAdProd = "LOTE 4711 VALIDADE 12/2027";
        testsupport::InvoiceItem segundo;
        segundo.cProd = "B2";
        segundo.xProd = "ARRUELA LISA";
        inv.items << segundo;
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        QCOMPARE(danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", inv.xml()), pdf).status, 0);
        QStringList words;
        for (const auto& w : testsupport::pdfWords(pdf, 1))
            words << w.text;
        const QString expected = inv.items.first().xProd + " " + inv.items.first().infAdProd;
        for (const QString& w : expected.split(' '))
            QVERIFY2(words.contains(w), qPrintable(w));
        // In the order written, the second item after all of the first.
        const QString text = testsupport::pdfLayoutText(pdf, 1);
        QVERIFY(text.indexOf("REFORCADA") < text.indexOf("LOTE 4711"));
        QVERIFY(text.indexOf("VALIDADE 12/2027") < text.indexOf("ARRUELA LISA"));
    }

    // The layout's largest invoice: 990 items over many sheets, each item once.
    void items990()
    {
        const testsupport::Invoice inv = manyItems(990);
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        QCOMPARE(danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", inv.xml()), pdf).status, 0);
        QStringList codes;
        for (const auto& i : inv.items)
            codes << i.cProd;
        QVERIFY(testsupport::pdfPages(pdf) >= 10);
        checkSheets(pdf, inv.chave, codes);
    }

    // Additional information of the layout's full length continues on the next sheets,
    // whole, and the tax authority's part is printed too.
    void longAdditionalInformation()
    {
        testsupport::Invoice inv = manyItems(60);
        QString cpl;
        for (int n = 1; cpl.size() < 4990; ++n)
            cpl += QString("INFO%1 ").arg(n, 4, 10, QChar('0'));
        inv.infCpl = cpl.left(5000).trimmed();
        inv.infAdFisco = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL";
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        QCOMPARE(danfeOfFile(testsupport::writeFile(out.path(), "nota.xml", inv.xml()), pdf).status, 0);
        QString words;
        for (int p = 1; p <= testsupport::pdfPages(pdf); ++p)
            words += testsupport::pdfText(testsupport::pdfWords(pdf, p)) + ' ';
        const QString flat = QString(words).remove(' ');
        QVERIFY(flat.contains(QString(inv.infCpl).remove(' ')));
        QVERIFY(words.contains(inv.infAdFisco));
        QVERIFY(testsupport::pdfPages(pdf) >= 2);
    }

    // A purchase's DANFE and its XML from the kept copy; the refusals for a purchase that does
    // not exist and for one whose XML is gone, with nothing written.
    void purchase_data() { testsupport::addEngineRows(); }
    void purchase()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        // A server store reaches its data folder through the file relay.
        std::optional<testsupport::RunningRelay> relay;
        if (store.dm().isRemote()) {
            relay.emplace(store.dm().pastadados());
            testsupport::useRelay(store, relay->port);
        }
        const QString file = nfeFixture("akretion__nfelib__35180834128745000152550010000476491552806942-nfe.xml");
        const QString workdir = store.workdir();
        auto cli = [&](const QStringList& args) {
            return testsupport::runCli(QStringList{"--workdir", workdir} + args);
        };
        auto imported = cli({"import", file, "--yes"});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        const int numero = store.banco().scalar("select max(numero) from compra").toInt();
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        auto run = cli({"danfe", QString::number(numero), "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString key = elements(bytesOf(file), "chNFe").value(0);
        checkSheets(pdf, key, elements(bytesOf(file), "cProd"));

        const QString saved = out.filePath("salvo.xml");
        run = cli({"save-xml", QString::number(numero), saved});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        if (!store.dm().isRemote())
            QCOMPARE(bytesOf(saved), bytesOf(file));
        else  // the relay carries text lines, each ended by CR LF; XML reads them alike
            QCOMPARE(bytesOf(saved).replace("\r\n", "\n").trimmed(), bytesOf(file).trimmed());

        const QString missing = out.filePath("nada.pdf");
        run = cli({"danfe", "99", "--pdf", missing});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Não foi selecionado nenhum documento para imprimir a DANFE !"), qPrintable(run.err));
        run = cli({"save-xml", "99", out.filePath("nada.xml")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("Não foi selecionado nenhuma compra para salvar o arquivo XML da NFe !"));

        QVERIFY(QFile::remove(QDir(store.dm().xmlFolder()).filePath(key + ".xml")));
        run = cli({"danfe", QString::number(numero), "--pdf", missing});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("Sem documento XML para imprimir a DANFE !"));
        run = cli({"save-xml", QString::number(numero), out.filePath("nada.xml")});
        QCOMPARE(run.status, 1);
        QVERIFY(!QFile::exists(missing) && !QFile::exists(out.filePath("nada.xml")));
    }

    void notAnInvoice()
    {
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const auto run = danfeOfFile(nfeFixture("negative/neg3_not-an-invoice__foo.xml"), pdf);
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("Sem documento XML para imprimir a DANFE !"));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(testsupport::runCli({"danfe", "--pdf", pdf}).status, 2);
    }
};

QTEST_MAIN(DanfeTest)
#include "test_danfe.moc"
