/*
 * Checks the simplified DANFE in two forms: as PDF labels written by the command line, and as
 * label-printer commands built from a printer model. Each case builds its invoice XML either from
 * a fixture file or with the invoice builder. The PDF cases run the command-line tool, then read
 * the result back through PDF probes: page size, per-page layout text, word boxes and decoded
 * barcodes. The description and column-fit cases call simplifiedDanfe directly and measure its
 * fonts and text boxes. The thermal cases compare danfeLabels' layouts with danfeLabelBytes'
 * output and decode previews of the first and last labels; the store case also sends a raw job to
 * a test CUPS queue.
 */
#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"
#include "labels/preview/LabelPreview.h"
#include "reports/danfe/DanfeEtiqueta.h"
#include "reports/danfe/DanfeSimplificado.h"
#include "reports/danfe/Imprimedanfe.h"
#include "reports/engine/Renderer.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/CupsTestServer.h"
#include "support/InvoiceBuilder.h"
#include "support/InvoiceText.h"
#include "support/LabelRows.h"
#include "support/PdfProbe.h"
#include "support/TestStore.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using testsupport::bytesOf;
using testsupport::elements;
using testsupport::grouped;
using testsupport::manyItems;
using testsupport::nfeFixture;
using testsupport::ownKey;

namespace {

// An invoice the builder writes: "@990" many items, "@alfa" an alphanumeric-CNPJ key, "@homolog" the
// test environment; otherwise a fixture's file name.
QByteArray invoice(const QString& which)
{
    if (!which.startsWith('@'))
        return bytesOf(nfeFixture(which));
    // Any '@' name except "@990" starts from three items, so "@alfa", "@homolog" and "@long" each
    // differ from the plain three-item invoice only in the field they change.
    testsupport::Invoice inv = which == "@990" ? manyItems(990) : manyItems(3);
    if (which == "@alfa")
        inv.chave = "35260112ABC345000181550010000012341000012345";
    if (which == "@homolog")
        inv.tpAmb = "2";
    if (which == "@long")  // the layout's longest code, and a quantity in the tens of thousands
        for (auto& item : inv.items) {
            // leftJustified pads to 60 characters without cutting, so item "1" becomes
            // "FORNECEDOR-REFERENCIA-1" (23 characters) plus 37 'X'.
            item.cProd = QString("FORNECEDOR-REFERENCIA-%1").arg(item.cProd).leftJustified(60, 'X');
            item.qCom = "12345.5";
        }
    return inv.xml();
}

// A page must show exactly those of these markings that the row's expected situation contains, so
// an authorised invoice shows none of them and a cancelled one does not show "SEM VALOR FISCAL".
const QStringList markings{"SEM VALOR FISCAL", "NF-e CANCELADA", "NF-e DENEGADA"};

// Every text of the labels' description, with its font.
QList<std::pair<QString, reports::Font>> texts(const reports::Report& r)
{
    QList<std::pair<QString, reports::Font>> all;
    for (const reports::Band* band : {&r.pageHeader, &r.title, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter,
                                      &r.firstPageFooter})
        for (const reports::Element& e : band->elements) {
            if (const auto* t = std::get_if<reports::Text>(&e))
                all.append({t->text.isEmpty() ? QString("campo %1").arg(t->field) : t->text, t->font});
            if (const auto* p = std::get_if<reports::PageNumber>(&e))
                all.append({p->prefix, p->font});
        }
    return all;
}

reports::danfe::DanfeScene cena(const QByteArray& xml)
{
    auto d = reports::danfe::danfeDoXml(xml);
    // qFatal stops the whole run rather than failing one case, because every caller needs a scene
    // to continue.
    if (!d.cena)
        qFatal("not an invoice: %s", qPrintable(d.recusa));
    return *d.cena;
}

// A component-mode model of a printer language, 100 x 150 mm unless told.
labels::LabelModel modelo(int language, int dpi, int largura = 100, int altura = 150)
{
    // Only the language, the resolution and the size vary between callers; the other fields are
    // the same fixed values for every model built here.
    labels::LabelModel m;
    m.codigo = 7;
    m.modelo = language;
    m.dpi = dpi;
    m.unidade = 0;
    m.largura = largura;
    m.altura = altura;
    m.temperatura = "10";
    return m;
}

// The texts of the labels' layouts, line by line.
QStringList layoutTexts(const QList<labels::LabelLayout>& layouts)
{
    QStringList all;
    for (const labels::LabelLayout& l : layouts)
        for (const labels::ElementLayout& e : l.elementos())
            if (const auto* t = std::get_if<labels::TextLayout>(&e))
                all << t->texto.dado;
    return all;
}

}  // namespace

class DanfeSimplificadoTest : public QObject {
    Q_OBJECT
private slots:
    // Each label: 100 x 150 mm, the title, the key's barcode read back and the key in groups,
    // the invoice's number, the marking when the invoice has no fiscal value; every item once
    // over all the labels, on as many labels as they take.
    void labels_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("41 items") << "nfephp-org__sped-da__nfe.xml" << "SEM VALOR FISCAL";
        QTest::newRow("authorised") << "akretion__nfelib__35180834128745000152550010000476491552806942-nfe.xml"
                                    << QString();
        QTest::newRow("cancelled") << "nfephp-org__sped-da__cancelada_55_new.xml" << "NF-e CANCELADA";
        QTest::newRow("test environment") << "@homolog" << "SEM VALOR FISCAL";
        QTest::newRow("alphanumeric key") << "@alfa" << QString();
        QTest::newRow("990 items") << "@990" << QString();
    }
    void labels()
    {
        QFETCH(QString, which);
        QFETCH(QString, situacao);
        const QByteArray xml = invoice(which);
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const auto run = testsupport::runCli(
            {"danfe", "--xml", testsupport::writeFile(out.path(), "nota.xml", xml), "--simplificado", "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString key = ownKey(xml);
        // The key is read from the invoice itself and must have 44 characters before it is looked
        // for grouped on the pages and in the bars.
        QVERIFY(key.size() == 44);
        const QSizeF size = testsupport::pdfPageSize(pdf);
        // Width and height must each be within 1 point of 100 × 150 mm.
        QVERIFY2(qAbs(size.width() - 100 * testsupport::pointsPerMm) < 1
                     && qAbs(size.height() - 150 * testsupport::pointsPerMm) < 1,
                 qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
        const QStringList codes = elements(xml, "cProd");
        const int pages = testsupport::pdfPages(pdf);
        QVERIFY(pages >= 1);
        // 990 items must spread over more than 20 labels, so a layout that crams or drops items
        // fails here.
        if (codes.size() == 990)
            QVERIFY(pages > 20);
        QMap<QString, int> seen;
        for (int p = 1; p <= pages; ++p) {
            const QString text = testsupport::pdfLayoutText(pdf, p);
            QVERIFY2(text.contains("DANFE SIMPLIFICADO - ETIQUETA"), qPrintable(text));
            QVERIFY2(text.contains(grouped(key)), qPrintable(text));
            // Each page carries its own number out of the total, for example "ETIQUETA 2/5".
            QVERIFY(text.contains(QString("ETIQUETA %1/%2").arg(p).arg(pages)));
            for (const QString& m : markings)
                QVERIFY2(text.contains(m) == (!situacao.isEmpty() && situacao.contains(m)), qPrintable(text));
            const auto words = testsupport::pdfWords(pdf, p);
            for (const auto& w : words) {
                // Only words that equal a product code exactly are counted; the count is compared
                // with the XML after all pages are read.
                if (codes.contains(w.text))
                    ++seen[w.text];
                // pdftotext's box spans the font's ascent and descent: more than the size.
                QVERIFY2(w.box.height() >= 6, qPrintable(QString("%1: %2 pt").arg(w.text).arg(w.box.height())));
            }
            if (p == 1 || p == pages)  // reading every one of many labels' bars adds nothing
                QCOMPARE(testsupport::pdfBarcodes(pdf, p), QStringList{key});
        }
        for (const QString& code : codes)
            QVERIFY2(seen.value(code) == codes.count(code), qPrintable(code));
        const QString first = testsupport::pdfLayoutText(pdf, 1);
        // The element's raw "&amp;" becomes "&" to match the PDF text, and only the first 20
        // characters are compared.
        QVERIFY(first.contains(elements(xml, "xNome").value(0).replace("&amp;", "&").left(20)));
        QVERIFY(first.contains("EMITENTE") && first.contains("DESTINATÁRIO") && first.contains("PROTOCOLO"));
    }

    // Any width from 55 mm: the page is that wide and its barcode still reads; a narrower one is
    // refused, with nothing written.
    void widths_data()
    {
        QTest::addColumn<QString>("largura");
        QTest::addColumn<double>("mm");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("quantity");  // the first item's, whole
        // Quantities are expected in the comma-decimal form with the unit, as the label prints
        // them.
        QTest::newRow("55") << "55" << 55.0 << "@990" << "2,00 UN";
        QTest::newRow("55, alphanumeric key") << "55" << 55.0 << "@alfa" << "2,00 UN";
        QTest::newRow("58") << "58" << 58.0 << "nfephp-org__sped-da__nfe.xml" << "200,00 PC";
        QTest::newRow("80") << "80" << 80.0 << "nfephp-org__sped-da__nfe.xml" << "200,00 PC";
    }
    void widths()
    {
        QFETCH(QString, largura);
        QFETCH(double, mm);
        QFETCH(QString, which);
        QFETCH(QString, quantity);
        const QByteArray xml = invoice(which);
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const QString file = testsupport::writeFile(out.path(), "nota.xml", xml);
        const auto run = testsupport::runCli({"danfe", "--xml", file, "--simplificado", "--pdf", pdf, "--largura", largura});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(qAbs(testsupport::pdfPageSize(pdf).width() - mm * testsupport::pointsPerMm) < 1);
        QCOMPARE(testsupport::pdfBarcodes(pdf, 1), QStringList{ownKey(xml)});
        const QString text = testsupport::pdfLayoutText(pdf, 1);
        // Whitespace is removed before the search, so the key matches whether it is printed in
        // groups or wrapped over lines.
        QVERIFY2(QString(text).remove(QRegularExpression("\\s")).contains(ownKey(xml)), qPrintable(text));
        // The quantity must start a line or follow whitespace, so "2,00 UN" is not matched inside
        // a longer number such as "12,00 UN".
        QVERIFY2(QRegularExpression("(^|\\s)" + QRegularExpression::escape(quantity)).match(text).hasMatch(),
                 qPrintable(text));
    }

    // A 54 mm width is refused with status 1 and its message, while misuse of the arguments (a
    // width without the simplified form, or a width that is not a number) gives status 2; in each
    // case no PDF is left behind.
    void refusals()
    {
        QTemporaryDir out;
        const QString pdf = out.filePath("danfe.pdf");
        const QString file = testsupport::writeFile(out.path(), "nota.xml", invoice("@alfa"));
        auto run = testsupport::runCli({"danfe", "--xml", file, "--simplificado", "--pdf", pdf, "--largura", "54"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("A largura do DANFE simplificado deve ser de 55 a 210 mm"), qPrintable(run.err));
        QVERIFY(!QFile::exists(pdf));
        // A width belongs to the simplified form only.
        QCOMPARE(testsupport::runCli({"danfe", "--xml", file, "--pdf", pdf, "--largura", "80"}).status, 2);
        QCOMPARE(testsupport::runCli({"danfe", "--xml", file, "--simplificado", "--pdf", pdf, "--largura", "x"}).status, 2);
        QVERIFY(!QFile::exists(pdf));
    }

    // The description itself: no text under 6 points, at any width; field titles in capitals.
    void fontSizes_data()
    {
        QTest::addColumn<double>("largura");
        QTest::newRow("55") << 55.0;
        QTest::newRow("100") << 100.0;
        QTest::newRow("210") << 210.0;
    }
    void fontSizes()
    {
        QFETCH(double, largura);
        const auto d = reports::danfe::danfeDoXml(invoice("@homolog"));
        QVERIFY(d.cena);
        // The description is built directly from the scene at each width, with no PDF in between,
        // so fonts are read as the description sets them.
        const auto r = reports::danfe::simplifiedDanfe(*d.cena, largura);
        const auto all = texts(r.report);
        // Requiring more than 20 texts keeps the loop from passing on an empty description.
        QVERIFY(all.size() > 20);
        for (const auto& [text, font] : all) {
            QVERIFY2(font.points >= 6, qPrintable(QString("%1: %2 pt").arg(text).arg(font.points)));
            // A bold title without digits must equal its capitals, with "NF-e" allowed: "NF-e
            // CANCELADA" becomes "NF-E CANCELADA", which equals its upper case.
            if (font.bold && !text.startsWith("campo") && !text.contains(QRegularExpression("\\d")))
                QVERIFY2(QString(text).replace("NF-e", "NF-E") == text.toUpper(), qPrintable(text));
        }
    }

    // Every item's code, quantity and value fit their columns whole, at any width (the PDF
    // would keep a clipped text's letters, so the description is measured).
    void itemsFit_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<QString>("which");
        QTest::newRow("55") << 55.0 << "nfephp-org__sped-da__nfe.xml";
        QTest::newRow("58") << 58.0 << "nfephp-org__sped-da__nfe.xml";
        QTest::newRow("100") << 100.0 << "nfephp-org__sped-da__nfe.xml";
        QTest::newRow("55, long codes") << 55.0 << "@long";
    }
    void itemsFit()
    {
        QFETCH(double, largura);
        QFETCH(QString, which);
        const auto r = reports::danfe::simplifiedDanfe(cena(invoice(which)), largura);
        // The one-pixel image is used only for its resolution, so font metrics are taken at 600
        // dpi (600 / 0.0254 ≈ 23622 dots per metre).
        QImage device(1, 1, QImage::Format_Mono);
        device.setDotsPerMeterX(23622);  // 600 dpi, as the PDF is written
        device.setDotsPerMeterY(23622);
        int rows = 0;
        QStringList overflows;
        r.rows.each([&](const QStringList& row) {
            ++rows;
            for (const reports::Element& e : r.report.detail.elements) {
                const auto* t = std::get_if<reports::Text>(&e);
                // Static texts (field below 0) and fields that the row does not have are skipped;
                // only field-bound columns are measured.
                if (!t || t->field < 0 || t->field >= row.size())
                    continue;
                const QFontMetricsF metrics(reports::qtFont(t->font), &device);
                // The advance in 600 dpi pixels becomes millimetres: 1200 pixels are 2 inches,
                // that is 50.8 mm, which must not exceed the box width.
                const double mm = metrics.horizontalAdvance(row.at(t->field)) / 600 * 25.4;
                if (mm > t->box.width())
                    overflows << QString("\"%1\" %2 mm in %3 mm").arg(row.at(t->field)).arg(mm).arg(t->box.width());
            }
        });
        // At least three rows must have been measured, so an empty row set cannot pass.
        QVERIFY(rows >= 3);
        QVERIFY2(overflows.isEmpty(), qPrintable(overflows.value(0)));
    }

    // On the label printer, for each language: every label carries the key in the language's
    // own Code 128 command and the marking; the bars of each label's picture read back; every
    // element lies on the label; no printer font under 6 points; every item once.
    void thermal_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("command");  // KEY stands for the key
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("situacao");
        const QString ppla = "(^|\\n)1e..\\d{3}\\d{8}KEY\\r";
        const QString pplb = "(^|\\n)B\\d+,\\d+,0,1,\\d+,\\d+,\\d+,N,\"KEY\"";
        const QString zpl = "\\^BCN,\\d+,N,N\\^FH\\^FDKEY\\^FS";
        const QString esc = "\\x1b(B|BD|D)G\\d{2}\\d{3}KEY";
        const QString tspl = "BARCODE \\d+,\\d+,\"128\",\\d+,0,0,\\d+,\\d+,\"KEY\"";
        QTest::newRow("PPLA") << 1 << 0 << ppla << "@alfa" << QString();
        QTest::newRow("PPLA 300 dpi, 41 items") << 1 << 1 << ppla << "nfephp-org__sped-da__nfe.xml" << "SEM VALOR FISCAL";
        QTest::newRow("PPLB") << 2 << 0 << pplb << "@alfa" << QString();
        QTest::newRow("ZPL II") << 3 << 0 << zpl << "@alfa" << QString();
        QTest::newRow("ZPL II, 990 items") << 3 << 0 << zpl << "@990" << QString();
        // The EPL2 row expects the same barcode command pattern as the PPLB row.
        QTest::newRow("EPL2") << 4 << 0 << pplb << "@alfa" << QString();
        QTest::newRow("ESC-Label") << 5 << 0 << esc << "@alfa" << QString();
        QTest::newRow("TSPL") << 6 << 0 << tspl << "nfephp-org__sped-da__cancelada_55_new.xml" << "NF-e CANCELADA";
        QTest::newRow("TSPL, test environment") << 6 << 1 << tspl << "@homolog" << "SEM VALOR FISCAL";
    }
    void thermal()
    {
        QFETCH(int, language);
        QFETCH(int, dpi);
        QFETCH(QString, command);
        QFETCH(QString, which);
        QFETCH(QString, situacao);
        const QByteArray xml = invoice(which);
        const QString key = ownKey(xml);
        const auto c = cena(xml);
        const auto m = modelo(language, dpi);
        const auto layouts = reports::danfe::danfeLabels(c, m);
        QVERIFY(!layouts.isEmpty());
        const QByteArray bytes = reports::danfe::danfeLabelBytes(c, m);
        // The key replaces the placeholder as plain text; its letters and digits have no meaning
        // in a pattern.
        const QRegularExpression re(QString(command).replace("KEY", key));
        QVERIFY(re.isValid());
        // Latin-1 maps each byte to one character, so control bytes such as the escape in the ESC
        // pattern match as written.
        const auto found = re.globalMatch(QString::fromLatin1(bytes));
        int keys = 0;
        for (auto it = found; it.hasNext(); it.next())
            ++keys;
        // Each label must carry exactly one barcode command for the key; the message shows the
        // start of the bytes when it does not.
        QVERIFY2(keys == layouts.size(), qPrintable(QString("%1 keys, %2 labels\n").arg(keys).arg(layouts.size())
                                                    + QString::fromLatin1(bytes.left(1500))));

        const QStringList texts = layoutTexts(layouts);
        const QStringList codes = elements(xml, "cProd");
        for (const QString& code : codes) {
            int seen = 0;
            for (const QString& t : texts)
                seen += t.startsWith(code + ' ') ? 1 : 0;
            QVERIFY2(seen == codes.count(code), qPrintable(code));
        }
        QCOMPARE(texts.count("DANFE SIMPLIFICADO - ETIQUETA"), layouts.size());
        // The title ends with "ETIQUETA" and has no following space or slash, so this filter
        // counts only the "ETIQUETA n/m" lines, one per label.
        QCOMPARE(texts.filter("ETIQUETA ").filter("/").size(), layouts.size());
        if (!situacao.isEmpty())
            QCOMPARE(texts.count(situacao), layouts.size());

        QTemporaryDir out;
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            const labels::LabelLayout& l = layouts.at(i);
            const QRect label(QPoint(0, 0), l.tamanho());
            // The label in dots must be within 2 dots of 100 × 150 mm at the layout's resolution.
            QVERIFY(qAbs(label.width() - l.dotsPerMm() * 100) <= 2 && qAbs(label.height() - l.dotsPerMm() * 150) <= 2);
            // Six points converted to dots and rounded up: at 300 dpi, 6 × 300 / 72 = 25 dots for
            // a text cell's height.
            const int minimo = qCeil(6.0 * l.dotsPerInchOf() / 72);
            for (const labels::ElementLayout& e : l.elementos()) {
                const QRect area = l.area(labels::LabelLayout::placementOf(e));
                // Every element's area must lie wholly inside the label rectangle; the message
                // gives the area that does not.
                QVERIFY2(label.contains(area), qPrintable(QString("%1,%2 %3x%4").arg(area.x()).arg(area.y())
                                                               .arg(area.width()).arg(area.height())));
                if (const auto* t = std::get_if<labels::TextLayout>(&e))
                    QVERIFY2(t->celula.height() >= minimo, qPrintable(t->texto.dado));
            }
            // Only the first and last labels are drawn and decoded, because the preview and decode
            // are costly and the middle labels use the same layout.
            if (i == 0 || i == layouts.size() - 1) {
                const QString png = out.filePath(QString("etiqueta%1.png").arg(i));
                QVERIFY(labels::labelPreview(l).save(png));
                QCOMPARE(testsupport::imageBarcodes(png), QStringList{key});
            }
        }
    }

    // A label model narrower than 55 mm cannot take it.
    void narrowModel()
    {
        const auto c = cena(invoice("@alfa"));
        try {
            // A 50 × 30 mm model must raise StoreError; a normal return means the narrow model was
            // accepted and fails the case.
            reports::danfe::danfeLabels(c, modelo(3, 0, 50, 30));
            QFAIL("a 50 mm label was taken");
        } catch (const store::StoreError& e) {
            QVERIFY2(e.message().contains("pelo menos 55 mm"), qPrintable(e.message()));
        }
    }

    // From the command line with the store's model: the labels into a file, or to a queue as
    // one raw job holding every label.
    void storeModel()
    {
        testsupport::TestStore store(store::Engine::SQLite);
        // The store's model 7 is a component-mode model 80 × 120 mm, not the 100 × 150 default of
        // modelo.
        testsupport::addLabelModel(store.banco(), 7,
                                   {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 3}, {"ETQ_Largura", 80},
                                    {"ETQ_Altura", 120}, {"ETQ_Unidade", 0}});
        QTemporaryDir out;
        const QByteArray xml = invoice("@990");
        const QString file = testsupport::writeFile(out.path(), "nota.xml", xml);
        const QString zpl = out.filePath("danfe.zpl");
        const QStringList base{"--workdir", store.workdir(), "danfe", "--xml", file, "--simplificado"};
        auto run = testsupport::runCli(base + QStringList{"--etiqueta", "7", "--output", zpl});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray bytes = bytesOf(zpl);
        // Each "^XA" opens one label, and each label must hold the key's field data exactly once.
        const int labels = int(bytes.count("^XA"));
        QVERIFY(labels > 20);
        QCOMPARE(int(bytes.count(QString("^FD%1^FS").arg(ownKey(xml)).toUtf8())), labels);

        // An unknown model code is refused with status 1, and the output file is not created.
        run = testsupport::runCli(base + QStringList{"--etiqueta", "99", "--output", out.filePath("x")});
        QCOMPARE(run.status, 1);
        QVERIFY(!QFile::exists(out.filePath("x")));
        // With a stored model, a PDF target or a width is an argument error (status 2).
        QCOMPARE(testsupport::runCli(base + QStringList{"--etiqueta", "7", "--pdf", zpl}).status, 2);
        QCOMPARE(testsupport::runCli(base + QStringList{"--etiqueta", "7", "--largura", "80"}).status, 2);

        testsupport::CupsTestServer cups;
        QVERIFY2(cups.running(), qPrintable(cups.log()));
        // Printing the same scene with the same model must reach the queue as exactly one job
        // whose bytes equal the file written from the command line.
        reports::danfe::printDanfeLabel(store.banco(), cena(xml), 7, testsupport::CupsTestServer::queue);
        const auto jobs = cups.jobs();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().bytes, bytes);
    }
};

QTEST_MAIN(DanfeSimplificadoTest)
#include "test_danfe_simplificado.moc"
