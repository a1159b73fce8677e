#include "reports/engine/Pager.h"
#include "reports/engine/PdfOutput.h"
#include "store/sql/StoreError.h"
#include "support/PdfProbe.h"

#include <QTemporaryDir>
#include <QTest>

using namespace reports;
using testsupport::pointsPerMm;

namespace {

// A small A5 report: a title, a detail of two fields in two columns, a footer with "i/N".
Report sample()
{
    Report r;
    r.page.size = QSizeF(148, 210);
    r.page.margins = QMarginsF(10, 20, 10, 10);
    r.page.columns = 2;
    r.page.columnSpacing = 8;
    r.title.height = 15;
    r.title.elements = {Text{QRectF(0, 0, 128, 8), "Relatorio", {14, true}, Align::Center}};
    r.detail.height = 30;
    r.detail.elements = {Frame{QRectF(0, 0, 60, 28)}, Text{QRectF(2, 2, 56, 5), {}, {10}, Align::Left, 1},
                         Barcode{QRectF(5, 9, 50, 15), {}, 0}};
    r.pageFooter.height = 6;
    r.pageFooter.elements = {PageNumber{QRectF(98, 1, 30, 4), {8}, Align::Right}};
    return r;
}

QList<QStringList> products(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({"7891000315507", QStringLiteral("item%1").arg(i + 1)});
    return rows;
}

}  // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    // Page size, positions in millimetres, details across each row then down, "i/N".
    void pdfLayout()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("r.pdf");
        // 210 - 20 - 10 - 6 = 174 mm: the title and five rows of details on each page.
        QCOMPARE(writePdf(sample(), Rows::of(products(13)), pdf), 2);
        QCOMPARE(testsupport::pdfPages(pdf), 2);
        const QSizeF size = testsupport::pdfPageSize(pdf);
        QVERIFY(qAbs(size.width() - 148 * pointsPerMm) < 0.5 && qAbs(size.height() - 210 * pointsPerMm) < 0.5);

        const auto words = testsupport::pdfWords(pdf);
        const auto first = testsupport::pdfWord(words, "item1").box;
        const auto second = testsupport::pdfWord(words, "item2").box;
        const auto third = testsupport::pdfWord(words, "item3").box;
        QVERIFY(qAbs(first.left() - 12 * pointsPerMm) < 1);
        QVERIFY(qAbs(second.left() - (12 + 60 + 8) * pointsPerMm) < 1);  // next column, same row
        QVERIFY(qAbs(second.top() - first.top()) < 0.1);
        QVERIFY(qAbs(third.top() - first.top() - 30 * pointsPerMm) < 0.5);  // next row
        QVERIFY(qAbs(first.top() - (20 + 15 + 2) * pointsPerMm) < 1.5);
        QCOMPARE(testsupport::pdfWord(words, "item11").text, QString());
        QCOMPARE(testsupport::pdfWord(words, "1/2").text, QString("1/2"));
        const auto last = testsupport::pdfWords(pdf, 2);
        QVERIFY(testsupport::pdfWord(last, "item11").box.top() < testsupport::pdfWord(last, "item13").box.top());
        QCOMPARE(testsupport::pdfWord(last, "2/2").text, QString("2/2"));
        QCOMPARE(testsupport::pdfWord(last, "Relatorio").text, QString());  // the title prints once
    }

    // Bars drawn as vectors read back as the code they encode, for each symbology.
    void barcodesReadBack()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("b.pdf");
        Report r = sample();
        r.page.columns = 1;
        r.detail.elements = {Barcode{QRectF(10, 5, 60, 20), {}, 0, Symbology::Ean},
                             Barcode{QRectF(80, 5, 40, 20), {}, 1, Symbology::Code128}};
        writePdf(r, Rows::of({{"7891000315507", "ABC-123"}, {"96385074", "X1"}}), pdf);
        QStringList read = testsupport::pdfBarcodes(pdf);
        read.sort();
        QCOMPARE(read, (QStringList{"7891000315507", "96385074", "ABC-123", "X1"}));
    }

    // A code the symbology refuses draws nothing rather than failing the report.
    void refusedCodeDrawsNothing()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("b.pdf");
        Report r = sample();
        writePdf(r, Rows::of({{"78910003155", "curto"}, {"ABCDEFGHIJKLM", "letras"}}), pdf);
        QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList());
        QVERIFY(testsupport::pdfText(testsupport::pdfWords(pdf)).contains("letras"));
    }

    // Places left empty on a partly used sheet come before the first detail.
    void skippedPlaces()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("s.pdf");
        Report r = sample();
        r.skippedDetails = 3;
        writePdf(r, Rows::of(products(1)), pdf);
        const auto words = testsupport::pdfWords(pdf);
        const auto item = testsupport::pdfWord(words, "item1").box;
        QVERIFY(qAbs(item.left() - (12 + 60 + 8) * pointsPerMm) < 1);
        QVERIFY(qAbs(item.top() - (20 + 15 + 30 + 2) * pointsPerMm) < 1.5);
    }

    // The page count comes before the drawing, for any number of rows, and agrees with it.
    void pageCount_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one page") << 10 << 1;
        QTest::newRow("one more") << 11 << 2;
        QTest::newRow("two full") << 20 << 2;
        QTest::newRow("a third") << 21 << 3;
        QTest::newRow("many") << 1000 << 100;
    }
    void pageCount()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QCOMPARE(countPages(sample(), rows), pages);
    }

    // A file that cannot be written is refused and nothing is left behind.
    void unwritableFile()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("nao/existe/r.pdf");
        QVERIFY_THROWS_EXCEPTION(store::StoreError, writePdf(sample(), Rows::of(products(3)), pdf));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(ReportEngineTest)
#include "test_report_engine.moc"
