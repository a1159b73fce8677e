#include "labels/LabelModel.h"
#include "labels/preview/LabelPreview.h"
#include "reports/purchases/ConferenciaEtiquetas.h"
#include "reports/purchases/ConferenciaItens.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/LabelRows.h"
#include "support/PdfProbe.h"
#include "support/TestStore.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using store::Engine;
using testsupport::insertRow;

namespace {

// Purchase 9 of three items: one of a product with an EAN-13 and its own unit, one whose
// texts come from the invoice and whose product carries a code that is no GTIN, and one not
// yet associated, with the invoice's EAN-8.
void addPurchase(store::Database& banco)
{
    insertRow(banco, "cliente", {{"codigo", 7}, {"nome", "ATACADAO"}});
    insertRow(banco, "compra", {{"numero", 9}, {"documento", "4321"}, {"codigo", 7}, {"status", "A"},
                                {"data", QDate(2026, 5, 3)}});
    insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "CAFE"}, {"barra", "7891234567895"}, {"un", "PC"}});
    insertRow(banco, "produtos", {{"codigo", 2}, {"descricao", "ACUCAR"}, {"barra", "TALV-0042"}});
    insertRow(banco, "compra1", {{"numero", 9}, {"item", 1}, {"codigo", 1}, {"descricao", "CAFE TORRADO 500G"},
                                 {"ref", "A1"}, {"qtde", 12}});
    insertRow(banco, "compra1", {{"numero", 9}, {"item", 2}, {"codigo", 2}, {"descricaonfe", "ACUCAR CRISTAL 1KG"},
                                 {"refnfe", "B22"}, {"un", "FD"}, {"qtde", 3.5}});
    insertRow(banco, "compra1", {{"numero", 9}, {"item", 3}, {"descricao", "FEIJAO CARIOCA"}, {"unnfe", "SC"},
                                 {"barranfe", "78912342"}, {"qtde", 10}});
}

const QStringList descriptions{"CAFE TORRADO 500G", "ACUCAR CRISTAL 1KG", "FEIJAO CARIOCA"};
const QStringList barcodes{"7891234567895", "TALV-0042", "78912342"};

testsupport::CliRun report(const testsupport::TestStore& store, const QStringList& args)
{
    return testsupport::runCli(QStringList{"--workdir", store.workdir(), "report", "conferencia"} + args);
}

}  // namespace

class ReceivingSlipTest : public QObject {
    Q_OBJECT
private slots:
    // The items as the slip lists them: the purchase's values before the invoice's, the
    // product's barcode and unit before the item's.
    void items_data() { testsupport::addEngineRows(); }
    void items()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addPurchase(store.banco());
        const reports::ReceivingSlip slip = reports::conferencia(store.banco(), 9);
        QCOMPARE(slip.documento, QString("4321"));
        QCOMPARE(slip.fornecedor, QString("7  ATACADAO"));
        QCOMPARE(slip.itens.size(), 3);
        const struct {
            const char *referencia, *unidade, *quantidade;
        } expected[] = {{"A1", "PC", "12,000"}, {"B22", "FD", "3,500"}, {"", "SC", "10,000"}};
        for (int i = 0; i < 3; ++i) {
            const reports::ReceivingSlipItem& item = slip.itens.at(i);
            QCOMPARE(item.item, i + 1);
            QCOMPARE(item.descricao, descriptions.at(i));
            QCOMPARE(item.barras, barcodes.at(i));
            QCOMPARE(item.referencia, QString(expected[i].referencia));
            QCOMPARE(item.unidade, QString(expected[i].unidade));
            QCOMPARE(item.quantidade, QString(expected[i].quantidade));
        }
        QVERIFY_THROWS_EXCEPTION(store::StoreError, reports::conferencia(store.banco(), 99));
    }

    // The PDF lists every item with its unit and quantity, and each barcode reads back.
    void pdf_data() { testsupport::addEngineRows(); }
    void pdf()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addPurchase(store.banco());
        QTemporaryDir dir;
        const QString pdf = dir.filePath("conferencia.pdf");
        const auto run = report(store, {"9", "--pdf", pdf});
        QCOMPARE(run.status, 0);
        const QString text = testsupport::pdfLayoutText(pdf);
        QVERIFY2(text.contains("CONFERÊNCIA DE MERCADORIAS"), qPrintable(text));
        for (const QString& line : {QString("1 A1 CAFE TORRADO 500G PC 12,000"),
                                    QString("2 B22 ACUCAR CRISTAL 1KG FD 3,500"), QString("3 FEIJAO CARIOCA SC 10,000")})
            QVERIFY2(text.contains(line), qPrintable(line + "\n" + text));
        QStringList codes = testsupport::pdfBarcodes(pdf);
        codes.sort();
        QStringList expected = barcodes;
        expected.sort();
        QCOMPARE(codes, expected);

        const auto missing = report(store, {"99", "--pdf", pdf});
        QCOMPARE(missing.status, 1);
        QCOMPARE(missing.err.trimmed(), QString("Não há documento de compra p/imprimir !"));
        QCOMPARE(report(store, {"9", "--pdf", pdf, "--etiqueta", "1"}).status, 2);
        QCOMPARE(report(store, {"9", "--pdf", pdf, "--output", pdf}).status, 2);
    }

    // On the label printer, in each language: a label with the purchase, then one an item
    // carrying its description, quantity and unit and its barcode's data in the language's
    // barcode command (EAN-13, Code 128, EAN-8).
    void labels_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QList<QByteArray>>("commands");  // EAN-13, Code 128, EAN-8
        QTest::newRow("PPLA") << 1 << QList<QByteArray>{"1F42", "1E42", "1G42"};
        QTest::newRow("PPLB") << 2 << QList<QByteArray>{",0,E30,2,4,", ",0,1,2,4,", ",0,E80,2,4,"};
        QTest::newRow("ZPL II") << 3 << QList<QByteArray>{"^BEN", "^BCN", "^B8N"};
        QTest::newRow("EPL2") << 4 << QList<QByteArray>{",0,E30,2,4,", ",0,1,2,4,", ",0,E80,2,4,"};
        QTest::newRow("ESC/Label") << 5 << QList<QByteArray>{"\x1b" "BD302", "\x1b" "DG02", "\x1b" "BD402"};
        QTest::newRow("TSPL") << 6 << QList<QByteArray>{"\"EAN13\"", "\"128\"", "\"EAN8\""};
    }
    void labels()
    {
        QFETCH(int, modelo);
        QFETCH(QList<QByteArray>, commands);
        testsupport::TestStore store(Engine::SQLite);
        addPurchase(store.banco());
        testsupport::addLabelModel(store.banco(), 1,
                                   {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", modelo}, {"ETQ_Unidade", 0},
                                    {"ETQ_Largura", 60}, {"ETQ_Altura", 40}});
        const QByteArray bytes = reports::slipLabels(reports::conferencia(store.banco(), 9),
                                                               labels::readModel(store.banco(), 1));
        QVERIFY(bytes.contains("CONFERENCIA"));
        QVERIFY(bytes.contains("COMPRA 9"));
        QVERIFY(bytes.contains("ATACADAO"));
        const char* quantities[] = {"QTDE 12,000 PC", "QTDE 3,500 FD", "QTDE 10,000 SC"};
        qsizetype from = 0;
        for (int i = 0; i < 3; ++i) {
            const qsizetype at = bytes.indexOf(descriptions.at(i).toLatin1(), from);
            QVERIFY2(at > from, qPrintable(descriptions.at(i)));
            const qsizetype quantity = bytes.indexOf(quantities[i], at);
            const qsizetype code = bytes.indexOf(barcodes.at(i).toLatin1(), at);
            QVERIFY2(quantity > at && code > quantity, quantities[i]);
            // The barcode command of the symbology, just before the data.
            const QByteArray before = bytes.mid(from, code - from);
            QVERIFY2(before.lastIndexOf(commands.at(i)) > before.lastIndexOf(descriptions.at(i).toLatin1()),
                     commands.at(i).constData());
            from = code;
        }

        // Each item's label, drawn as the printer prints it, gives its barcode back.
        const auto layouts = reports::slipLayouts(reports::conferencia(store.banco(), 9),
                                                         labels::readModel(store.banco(), 1));
        QCOMPARE(layouts.size(), 4);
        QTemporaryDir pictures;
        for (int i = 0; i < 3; ++i) {
            const QString png = pictures.filePath(QString("item%1.png").arg(i + 1));
            QVERIFY(labels::labelPreview(layouts.at(i + 1)).save(png));
            QCOMPARE(testsupport::imageBarcodes(png), QStringList{barcodes.at(i)});
        }

        // The command line writes the same bytes into a file.
        QTemporaryDir dir;
        const QString file = dir.filePath("conferencia.prn");
        QCOMPARE(report(store, {"9", "--etiqueta", "1", "--output", file}).status, 0);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), bytes);
        QCOMPARE(report(store, {"9", "--etiqueta", "X", "--output", file}).status, 2);
    }
};

QTEST_MAIN(ReceivingSlipTest)
#include "test_receiving_slip.moc"
