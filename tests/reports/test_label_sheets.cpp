#include "reports/sheets/LabelSheets.h"
#include "reports/sheets/Modetq.h"
#include "reports/sheets/SheetBounds.h"
#include "store/schema/SchemaVersion.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/LabelRows.h"
#include "support/PdfProbe.h"
#include "support/TestStore.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using store::Engine;
using namespace reports;

namespace {

// MANUAL, the small label's model, the worked example's 344 × 142 and a model with no width.
void addModels(store::Database& banco)
{
    const QStringList numbers{"margem_esquerda", "margem_superior", "distancia_lateral", "distancia_vertical",
                              "qtde_colunas", "largura", "altura"};
    const QList<QPair<QString, QVariantList>> models{
        {"MANUAL", {5, 5, 2, 4, 2, 344, 142}},
        {"PEQUENA", {7, 10, 3, 0, 3, 344, 142}},
        {"PIMACO", {5, 12, 4, 6, 2, 344, 142}},
        {"SEM LARGURA", {7, 10, 3, QVariant(), 3, QVariant(), QVariant()}},
    };
    int codigo = 0;
    for (const auto& [descricao, values] : models) {
        QVariantMap row{{"codigo", ++codigo}, {"descricao", descricao}};
        for (int i = 0; i < numbers.size(); ++i)
            row.insert(numbers[i], values[i]);
        testsupport::insertRow(banco, "modetq", row);
    }
}

void addStore(store::Database& banco)
{
    banco.exec("update sistema set fantasia=?", {"MERCADINHO"});
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"barra", "7891000315507"}, {"descricao", "ACUCAR"},
                                               {"venda", 12.5}, {"ref", "R-1"}});
    testsupport::insertRow(banco, "produtos", {{"codigo", 2}, {"barra", "789100031550"}, {"descricao", "DOZE"},
                                               {"venda", 3}, {"ref", "R-2"}});
    testsupport::insertRow(banco, "produtos", {{"codigo", 3}, {"barra", "96385074"}, {"descricao", "OITO"},
                                               {"venda", 1}, {"ref", "R-3"}});
    addModels(banco);
}

testsupport::CliRun sheet(const testsupport::TestStore& store, const QStringList& args)
{
    return testsupport::runCli(QStringList{"--workdir", store.workdir(), "sheet"} + args);
}

double height(const QList<testsupport::PdfWord>& words, const QString& text)
{
    return testsupport::pdfWord(words, text).box.height();
}

}  // namespace

class LabelSheetsTest : public QObject {
    Q_OBJECT
private slots:
    // 344 × 142: the trade name in 10 points, digits and price in 12, the bars 270 by 53 at 40, 58.
    void workedExampleLayout()
    {
        Modetq m;
        m.posicao = 2;
        m.largura = 344;
        m.altura = 142;
        m.qtde_colunas = 2;
        const Report r = ajustaetq(m, "LOJA");
        QList<double> fonts;
        QRectF bars;
        for (const Element& e : r.detail.elements) {
            if (const auto* t = std::get_if<Text>(&e))
                fonts.append(t->font.points);
            if (const auto* b = std::get_if<Barcode>(&e))
                bars = b->box;
        }
        QCOMPARE(fonts, (QList<double>{10, 8, 8, 10, 12, 12, 12}));
        QCOMPARE(bars, QRectF(40 * pixelMm, 58 * pixelMm, 270 * pixelMm, 53 * pixelMm));
        QCOMPARE(r.detail.height, (0 + 142) * pixelMm);
    }

    // Halves go to the even neighbour: 0.029 × 500 = 14.5 is 14 points, 0.0348 × 1250 = 43.5 is 44.
    void halvesToEven()
    {
        Modetq m;
        m.posicao = 2;
        m.altura = 100;
        m.largura = 500;
        QCOMPARE(std::get<Text>(ajustaetq(m, "L").detail.elements[1]).font.points, 14.0);
        m.largura = 1250;
        QCOMPARE(std::get<Text>(ajustaetq(m, "L").detail.elements[6]).font.points, 44.0);
    }

    // The sheet on the command line: A4, three labels of the product, fonts as the model
    // scales them, bars that read back as the product's code.
    void workedExampleSheet_data() { testsupport::addEngineRows(); }
    void workedExampleSheet()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        const auto run = sheet(store, {"3", "1:3", "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QSizeF a4 = testsupport::pdfPageSize(pdf);
        QVERIFY(qAbs(a4.width() - 595.3) < 0.5 && qAbs(a4.height() - 841.9) < 0.5);
        const auto words = testsupport::pdfWords(pdf);
        QCOMPARE(QString(testsupport::pdfText(words)).count("MERCADINHO"), 3);
        QCOMPARE(QString(testsupport::pdfText(words)).count("12,5"), 3);
        // The trade name (10 pt), the description (8 pt), the price (12 pt).
        QVERIFY(qAbs(height(words, "12,5") / height(words, "MERCADINHO") - 1.2) < 0.02);
        QVERIFY(qAbs(height(words, "ACUCAR") / height(words, "MERCADINHO") - 0.8) < 0.02);
        const auto name = testsupport::pdfWord(words, "MERCADINHO").box;
        QVERIFY(qAbs(name.top() - (12 + 4 * pixelMm) * testsupport::pointsPerMm) < 2);
        QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList{"7891000315507"});  // zbar reports a code once
    }

    // The small label: for the list's second model whatever its width, and for a model
    // whose numbers are empty; an EAN-8 reads back too.
    void smallLabel_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("modelo");
        for (Engine e : testsupport::engines()) {
            QTest::addRow("%s second", qPrintable(testsupport::engineName(e))) << e << "2";
            QTest::addRow("%s no width", qPrintable(testsupport::engineName(e))) << e << "4";
        }
    }
    void smallLabel()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, modelo);
        testsupport::TestStore store(engine);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        const auto run = sheet(store, {modelo, "3:2", "--pdf", pdf});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString text = testsupport::pdfText(testsupport::pdfWords(pdf));
        QCOMPARE(text.count("OITO"), 2);
        QVERIFY(!text.contains("Referência") && !text.contains("MERCADINHO"));
        QCOMPARE(testsupport::pdfBarcodes(pdf), QStringList{"96385074"});
    }

    // Refusals with their reason, and no file: a code that names no product, a sheet left with
    // no label (a 12-digit barcode is no label), a print past the bound of sheets. Each ends at
    // once, whatever the numbers.
    void refusedSheets_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such product") << QStringList{"3", "999999"} << "Produto não encontrado: 999999";
        QTest::newRow("one of them missing") << QStringList{"3", "1", "999999:2"} << "Produto não encontrado: 999999";
        QTest::newRow("no label left") << QStringList{"3", "2:3"} << "Nenhuma etiqueta a imprimir";
        QTest::newRow("first label far away") << QStringList{"3", "1", "--start", "999999999"} << "o máximo é";
        QTest::newRow("first label past an int") << QStringList{"3", "1", "--start", "99999999999"} << "o máximo é";
        QTest::newRow("quantity") << QStringList{"3", "1:999999999"} << "o máximo é";
        QTest::newRow("quantity past an int") << QStringList{"3", "1:2147483648"} << "o máximo é";
        // 12 labels a sheet: 20 000 of each product fit alone, not together.
        QTest::newRow("together") << QStringList{"3", "1:20000", "3:20000"} << "o máximo é";
    }
    void refusedSheets()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        QElapsedTimer took;
        took.start();
        const auto run = sheet(store, args + QStringList{"--pdf", pdf});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(took.elapsed() < 20000);
    }

    // The bound counts whole sheets of the model, the places skipped on the first included.
    void boundOfSheets()
    {
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        const Modetq pimaco = labelModels(store.banco()).at(2);
        QCOMPARE(labelsPerSheet(ajustaetq(pimaco, "L")), 12);
        const qint64 most = qint64(maxFolhasEtiquetas) * 12;
        checkSheetCount(ajustaetq(pimaco, "L"), most);
        QVERIFY_THROWS_EXCEPTION(store::StoreError, checkSheetCount(ajustaetq(pimaco, "L"), most + 1));
        checkSheetCount(ajustaetq(pimaco, "L", 12), most - 11);
        QVERIFY_THROWS_EXCEPTION(store::StoreError, checkSheetCount(ajustaetq(pimaco, "L", 12), most - 10));
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 checkSheetCount(ajustaetq(pimaco, "L", std::numeric_limits<int>::max()), 1));
    }

    // Starting at the fourth label of a partly used sheet of two columns: the second row, right.
    void startOnAUsedSheet()
    {
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        QCOMPARE(sheet(store, {"3", "1", "--start", "4", "--pdf", pdf}).status, 0);
        const auto name = testsupport::pdfWord(testsupport::pdfWords(pdf), "MERCADINHO").box;
        const double rowHeight = (6 + 142) * pixelMm;
        QVERIFY(qAbs(name.top() - (12 + rowHeight + 4 * pixelMm) * testsupport::pointsPerMm) < 2);
        QVERIFY(name.left() > 105 * testsupport::pointsPerMm);
    }

    // A model's printer offset moves the whole sheet.
    void printerOffset()
    {
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        store.banco().exec("update modetq set deslocamento_horizontal=?, deslocamento_vertical=? where codigo=3",
                           {3.0, -2.0});
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        QCOMPARE(sheet(store, {"3", "1", "--pdf", pdf}).status, 0);
        const auto name = testsupport::pdfWord(testsupport::pdfWords(pdf), "MERCADINHO").box;
        QVERIFY(qAbs(name.top() - (12 - 2 + 4 * pixelMm) * testsupport::pointsPerMm) < 2);
        Modetq m = labelModels(store.banco()).at(2);
        QCOMPARE(m.deslocamento_horizontal, 3.0);
        QCOMPARE(ajustaetq(m, "L").page.offset, QPointF(3, -2));
    }

    // A store made before the offsets gets their columns at start, the old models reading 0.
    void olderStore_data() { testsupport::addEngineRows(); }
    void olderStore()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& banco = store.banco();
        banco.exec("alter table modetq drop column deslocamento_horizontal");
        banco.exec("alter table modetq drop column deslocamento_vertical");
        addModels(banco);
        banco.exec("drop table versao_esquema");  // made before the record began
        store::upgradeShared(banco);
        store::upgradeShared(banco);  // a second start finds them there
        const auto models = labelModels(banco);
        QCOMPARE(models.size(), 4);
        QCOMPARE(models.at(2).deslocamento_vertical, 0.0);
    }

    // A model that is not there, and arguments that are no numbers, are refused.
    void refusals()
    {
        testsupport::TestStore store(Engine::SQLite);
        addStore(store.banco());
        QTemporaryDir out;
        const QString pdf = out.filePath("folha.pdf");
        auto run = sheet(store, {"9", "1", "--pdf", pdf});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("Nenhum modelo de etiqueta selecionado!"));
        QCOMPARE(sheet(store, {"3", "1:x", "--pdf", pdf}).status, 2);
        QCOMPARE(sheet(store, {"3", "1"}).status, 2);
        QVERIFY(!QFile::exists(pdf));
    }

    // A new model is saved with its numbers; "MANUAL" is refused and nothing is written.
    void saveModel_data() { testsupport::addEngineRows(); }
    void saveModel()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addModels(store.banco());
        Modetq m;
        m.descricao = "MANUAL";
        m.qtde_colunas = 3;
        m.largura = 300;
        try {
            saveLabelModel(store.banco(), m);
            QFAIL("MANUAL was saved");
        } catch (const store::StoreError& e) {
            QCOMPARE(e.message(), QString("Mude a descrição do modelo!"));
        }
        QCOMPARE(labelModels(store.banco()).size(), 4);
        m.descricao = "NOVA";
        const int codigo = saveLabelModel(store.banco(), m);
        const auto models = labelModels(store.banco());
        QCOMPARE(models.size(), 5);
        QCOMPARE(models.last().codigo, codigo);
        QCOMPARE(models.last().qtde_colunas, 3);
        QCOMPARE(models.last().largura, 300);
        QCOMPARE(models.at(3).largura, 0);  // empty reads 0
    }
};

QTEST_MAIN(LabelSheetsTest)
#include "test_label_sheets.moc"
