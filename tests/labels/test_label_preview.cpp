#include "labels/Imprimeetiqueta.h"
#include "labels/layout/LabelLayout.h"
#include "labels/preview/LabelPreview.h"
#include "support/CliRun.h"
#include "support/LabelRows.h"
#include "support/PdfProbe.h"
#include "support/TestStore.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using testsupport::addLabelElement;
using testsupport::addLabelModel;
using testsupport::insertRow;

namespace {

// A 60 x 40 mm model in tenths of a millimetre at 203 dpi (480 x 320 dots): a price, the
// product's EAN-13 and its reference as Code 128, a word read upwards, a line and a frame.
// Without a margin a tenth of a millimetre is 203/254 dot.
void addModel(store::Database& banco, int modelo, bool script)
{
    addLabelModel(banco, 1,
                  {{"ETQ_Impressao_por_Script", script}, {"ETQ_Modelo", modelo}, {"ETQ_Unidade", 3},
                   {"ETQ_DPI", 0}, {"ETQ_Largura", 600}, {"ETQ_Altura", 400}, {"ETQ_PaginaDeCodigo", 2}});
    const QString fonte = modelo == 3 ? "0" : "2";
    addLabelElement(banco, 1,
                    {{"operacao", 0}, {"Orientacao", 0}, {"fonte", fonte}, {"MultiplicadorH", 1},
                     {"MultiplicadorV", 2}, {"Vertical", 30}, {"Horizontal", 40}, {"dado_fonte", 0},
                     {"dado_literal", "PRECO 12,90"}});
    addLabelElement(banco, 1,
                    {{"operacao", 1}, {"Orientacao", 0}, {"TipoBarras", 0}, {"LarguraBarraLarga", 4},
                     {"LarguraBarraFina", 2}, {"AlturaCodBarras", 100}, {"ExibeCodigo", 1}, {"Vertical", 90},
                     {"Horizontal", 80}, {"dado_fonte", 1}, {"dado_campo", 1}});
    addLabelElement(banco, 1,
                    {{"operacao", 1}, {"Orientacao", 0}, {"TipoBarras", 4}, {"LarguraBarraLarga", 4},
                     {"LarguraBarraFina", 2}, {"AlturaCodBarras", 60}, {"ExibeCodigo", 2}, {"Vertical", 220},
                     {"Horizontal", 80}, {"dado_fonte", 1}, {"dado_campo", 2}});
    addLabelElement(banco, 1,
                    {{"operacao", 0}, {"Orientacao", 1}, {"fonte", fonte}, {"MultiplicadorH", 1},
                     {"MultiplicadorV", 1}, {"Vertical", 200}, {"Horizontal", 540}, {"dado_fonte", 0},
                     {"dado_literal", "LOTE"}});
    addLabelElement(banco, 1,
                    {{"operacao", 3}, {"Vertical", 340}, {"Horizontal", 40}, {"Largura", 400},
                     {"EspessuraHorizontal", 5}});
    addLabelElement(banco, 1,
                    {{"operacao", 2}, {"Vertical", 10}, {"Horizontal", 10}, {"Largura", 580},
                     {"Altura", 380}, {"EspessuraHorizontal", 3}, {"EspessuraVertical", 3}});
}

void addProduct(store::Database& banco)
{
    insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "CAFE"}, {"barra", "7891234567895"}, {"ref", "TALV-0042"}});
    insertRow(banco, "etiq2", {{"codigo", 1}, {"dado", "barra"}, {"DataType", 0}});
    insertRow(banco, "etiq2", {{"codigo", 2}, {"dado", "ref"}, {"DataType", 0}});
}

int dots(int tenths)
{
    return int(std::lround(tenths * 203 / 254.0));
}

// The rectangle the dark pixels of `region` span; empty when there are none.
QRect darkBox(const QImage& image, const QRect& region)
{
    QRect box;
    const QRect r = region & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

class LabelPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // One model of each language: the picture is the label's size at its resolution, both
    // barcodes read back, and each element lies where the model puts it (in the language's
    // own terms: PPLA counts rows up from the bottom edge) and is drawn there.
    void eachLanguage_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<bool>("script");
        QTest::newRow("PPLA") << 1 << false;
        QTest::newRow("PPLB") << 2 << false;
        QTest::newRow("ZPL II") << 3 << false;
        QTest::newRow("EPL2") << 4 << false;
        QTest::newRow("ESC/Label") << 5 << false;
        QTest::newRow("TSPL") << 6 << false;
        QTest::newRow("PPLA script") << 0 << true;
    }
    void eachLanguage()
    {
        QFETCH(int, modelo);
        QFETCH(bool, script);
        testsupport::TestStore store(store::Engine::SQLite);
        addProduct(store.banco());
        addModel(store.banco(), modelo, script);
        const labels::LabelLayout layout = labels::requestLayout(store.banco(), {1, 1, 1, std::nullopt});
        const QImage image = labels::labelPreview(layout);
        QCOMPARE(image.size(), QSize(480, 320));
        QCOMPARE(image.dotsPerMeterX(), 7992);  // 203 dpi

        QTemporaryDir dir;
        const QString png = dir.filePath("etiqueta.png");
        QVERIFY(image.save(png));
        QStringList codes = testsupport::imageBarcodes(png, true);
        codes.sort();
        QCOMPARE(codes, (QStringList{"CODE-128:TALV-0042", "EAN-13:7891234567895"}));

        const auto& elementos = layout.elementos();
        QCOMPARE(elementos.size(), 6);
        const bool fromBottom = modelo == 1 || script;
        // Each element's corner from the model: its column, and its row from the top edge
        // (or, in PPLA, the row its bottom edge stands on, from the bottom edge).
        auto areaOf = [&](int at) { return layout.area(labels::LabelLayout::placementOf(elementos.at(at))); };
        const struct {
            int at, vertical, horizontal;
        } placed[] = {{0, 30, 40}, {1, 90, 80}, {2, 220, 80}, {4, 340, 40}, {5, 10, 10}};
        for (const auto& p : placed) {
            const QRect a = areaOf(p.at);
            QCOMPARE(a.left(), dots(p.horizontal));
            QCOMPARE(fromBottom ? 320 - (a.top() + a.height()) : a.top(), dots(p.vertical));
        }
        const QRect price = areaOf(0);
        const QRect ean = areaOf(1);
        const QRect code128 = areaOf(2);
        const QRect line = areaOf(4);
        const QRect frame = areaOf(5);

        // Bars, the line and the frame fill their areas to the dot (the digits under the bars
        // aside); the text's glyphs lie within its cells.
        for (const auto& [at, area] : {std::pair{1, ean}, std::pair{2, code128}}) {
            const auto& bars = std::get<labels::BarcodeLayout>(elementos.at(at));
            QCOMPARE(bars.linhas.first().x, 0);
            QCOMPARE(darkBox(image, area.adjusted(-4, -4, 4, -bars.alturaLegivel)),
                     QRect(area.topLeft(), QSize(area.width(), bars.alturaBarras)));
        }
        QCOMPARE(ean.width(), 95 * 2);  // EAN-13's 95 modules of 2 dots
        QCOMPARE(darkBox(image, line.adjusted(-4, -4, 4, 4)), line);
        QCOMPARE(line.size(), QSize(dots(400), dots(5)));
        QCOMPARE(darkBox(image, frame.adjusted(-4, -4, 4, 4)), frame);
        QCOMPARE(frame.size(), QSize(dots(580), dots(380)));
        const QRect glyphs = darkBox(image, price.adjusted(-4, -4, 4, 4));
        QVERIFY(!glyphs.isEmpty());
        QVERIFY2(price.contains(glyphs), "the price's glyphs stay in its cells");
        QVERIFY2(glyphs.width() > price.width() * 3 / 4, "the price fills its cells' width");

        // The word read upwards: its cells turned, standing on its row.
        const auto& lote = std::get<labels::TextLayout>(elementos.at(3));
        QCOMPARE(lote.colocacao.rotacao, 270);
        const QRect upward = layout.area(lote.colocacao);
        QCOMPARE(upward.size(), lote.colocacao.tamanho.transposed());
        QCOMPARE(lote.colocacao.tamanho, QSize(lote.celula.width() * 4, lote.celula.height()));
        const QRect word = darkBox(image, upward.adjusted(-4, -4, 4, 4));
        QVERIFY(!word.isEmpty());
        QVERIFY(upward.contains(word));
        QVERIFY2(word.height() > word.width(), "the word runs upwards");
    }

    // The font tables give the cells: PPLA's font 2 is 10 dots wide with 2 of spacing and
    // 18 high at 203 dpi, 15 + 3 and 27 at 300; EPL2's font 3 14 by 20 at 203 dpi; ZPL's
    // cell is 10 dots times each multiplier.
    void fontCells_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QSize>("celula");
        QTest::newRow("PPLA 203") << 1 << 0 << "2" << QSize(12, 36);
        QTest::newRow("PPLA 300") << 1 << 1 << "2" << QSize(18, 54);
        QTest::newRow("EPL2 203") << 4 << 0 << "3" << QSize(14, 40);
        QTest::newRow("ZPL") << 3 << 1 << "0" << QSize(10, 20);
        QTest::newRow("TSPL") << 6 << 0 << "4" << QSize(24, 64);
    }
    void fontCells()
    {
        QFETCH(int, modelo);
        QFETCH(int, dpi);
        QFETCH(QString, fonte);
        QFETCH(QSize, celula);
        labels::LabelPrinterSettings config;
        config.modelo = modelo;
        config.unidade = 2;
        config.dpi = dpi;
        labels::LabelLayout layout(config);
        layout.appendText({0, fonte, 1, 2, 10, 10, "ABC", 0, false});
        const auto& t = std::get<labels::TextLayout>(layout.elementos().first());
        QCOMPARE(t.celula, celula);
        QCOMPARE(t.colocacao.tamanho, QSize(celula.width() * 3, celula.height()));
    }

    // The command line writes the picture at the model's resolution or at 8 or 12 dots per
    // millimetre, and refuses any other.
    void commandLine()
    {
        testsupport::TestStore store(store::Engine::SQLite);
        addProduct(store.banco());
        addModel(store.banco(), 3, false);
        QTemporaryDir dir;
        const QString png = dir.filePath("etiqueta.png");
        const QStringList base{"--workdir", store.workdir(), "label", "1", "1", "--png", png};

        auto run = testsupport::runCli(base);
        QCOMPARE(run.status, 0);
        QCOMPARE(QImage(png).size(), QSize(480, 320));
        run = testsupport::runCli(base + QStringList{"--dpmm", "12"});
        QCOMPARE(run.status, 0);
        const QImage fine(png);
        QCOMPARE(fine.size(), QSize(709, 472));  // 60 x 40 mm at 300 dpi
        QCOMPARE(fine.dotsPerMeterX(), 11811);
        QStringList codes = testsupport::imageBarcodes(png);
        codes.sort();
        QCOMPARE(codes, (QStringList{"7891234567895", "TALV-0042"}));

        QCOMPARE(testsupport::runCli(base + QStringList{"--dpmm", "10"}).status, 2);
        QCOMPARE(testsupport::runCli(base + QStringList{"--output", dir.filePath("x.prn")}).status, 2);
        run = testsupport::runCli({"--workdir", store.workdir(), "label", "1", "9", "--png", png});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QString("Produto não encontrado: 9"));
        // A size no printer prints is refused, not drawn into gigabytes.
        store.banco().exec("update etiquetas set ETQ_Largura=?, ETQ_Altura=? where codigo=1", {99999, 99999});
        run = testsupport::runCli(base);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QString("Etiqueta grande demais para a prévia: 10000 x 10000 mm"));
    }
};

QTEST_MAIN(LabelPreviewTest)
#include "test_label_preview.moc"
