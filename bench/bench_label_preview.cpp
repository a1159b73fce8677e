// A thermal label drawn as the printer will print it (processor time per picture): a 60 x 40 mm
// price label at 203 dpi in each language, and a full 100 x 150 mm label at 300 dpi. Baselines of
// the same run: the label's printer bytes, and a blank picture of the same size filled.
#include "labels/Imprimeetiqueta.h"
#include "labels/preview/LabelPreview.h"
#include "store/sql/Database.h"
#include "support/LabelRows.h"
#include "support/TestStore.h"
#include "support/Timing.h"

#include <QApplication>
#include <QImage>
#include <QSqlRecord>
#include <QTextStream>

using benchsupport::perCall;

namespace {

// The label times are small: three decimals.
void line3(QTextStream& out, const QString& what, double ours, const QString& baseName, double baseline)
{
    // Only the number of decimals differs from a plain ratioLine call; the reports benchmark
    // passes 0 there.
    benchsupport::ratioLine(out, what, ours, baseName, baseline, 3);
}

// A price label: description, price, the EAN-13 with its digits, the reference as Code 128, a frame.
void priceLabel(store::Database& banco, int codigo, int modelo)
{
    // main passes the same value as codigo and modelo, so each of the six languages gets its own
    // model row.
    testsupport::addLabelModel(banco, codigo,
                               {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", modelo}, {"ETQ_Unidade", 3},
                                {"ETQ_DPI", 0}, {"ETQ_Largura", 600}, {"ETQ_Altura", 400}});
    // modelo 3 is names[2], "ZPL II"; it gets font "0" and the other five languages get "2".
    const QString fonte = modelo == 3 ? "0" : "2";
    // With dado_fonte 1, dado_campo points at an etiq2 row inserted in main (1 barra, 2 ref, 3
    // descricao), so this element prints the description. With dado_fonte 0, dado_literal is
    // printed instead, as in the price below.
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 0}, {"fonte", fonte}, {"MultiplicadorH", 1}, {"MultiplicadorV", 1},
                                  {"Vertical", 30}, {"Horizontal", 40}, {"dado_fonte", 1}, {"dado_campo", 3}});
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 0}, {"fonte", fonte}, {"MultiplicadorH", 2}, {"MultiplicadorV", 3},
                                  {"Vertical", 300}, {"Horizontal", 300}, {"dado_fonte", 0},
                                  {"dado_literal", "R$ 12,90"}});
    // TipoBarras 0 fed by etiq2 row 1, the product's barra, which is the EAN-13 named above.
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 1}, {"TipoBarras", 0}, {"LarguraBarraFina", 2}, {"AlturaCodBarras", 100},
                                  {"ExibeCodigo", 1}, {"Vertical", 90}, {"Horizontal", 80}, {"dado_fonte", 1},
                                  {"dado_campo", 1}});
    // TipoBarras 4 fed by etiq2 row 2, the reference, which is the Code 128 named above.
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 1}, {"TipoBarras", 4}, {"LarguraBarraFina", 2}, {"AlturaCodBarras", 50},
                                  {"ExibeCodigo", 2}, {"Vertical", 220}, {"Horizontal", 80}, {"dado_fonte", 1},
                                  {"dado_campo", 2}});
    // The frame starts at 10,10 and is 580 by 380, so it ends at 590,390, inside the 600 by 400
    // label.
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 2}, {"Vertical", 10}, {"Horizontal", 10}, {"Largura", 580},
                                  {"Altura", 380}, {"EspessuraHorizontal", 3}, {"EspessuraVertical", 3}});
}

// 100 x 150 mm at 300 dpi: thirty lines of text, two barcodes and rules between the blocks.
void fullLabel(store::Database& banco, int codigo)
{
    // 30 text lines, 5 rules and 2 barcodes make the 37 elements named in main's output.
    testsupport::addLabelModel(banco, codigo,
                               {{"ETQ_Impressao_por_Script", false}, {"ETQ_Modelo", 3}, {"ETQ_Unidade", 3},
                                {"ETQ_DPI", 1}, {"ETQ_Largura", 1000}, {"ETQ_Altura", 1500}});
    // Text rows start at 300 and step 38, so the last one is at 300 + 29 × 38 = 1402.
    for (int i = 0; i < 30; ++i)
        testsupport::addLabelElement(banco, codigo,
                                     {{"operacao", 0}, {"fonte", "0"}, {"MultiplicadorH", 2}, {"MultiplicadorV", 2},
                                      {"Vertical", 300 + i * 38}, {"Horizontal", 40}, {"dado_fonte", 1},
                                      {"dado_campo", 3}});
    // Rules at 290, 520, 750, 980 and 1210, each 960 wide from 20.
    for (int i = 0; i < 5; ++i)
        testsupport::addLabelElement(banco, codigo,
                                     {{"operacao", 3}, {"Vertical", 290 + i * 230}, {"Horizontal", 20},
                                      {"Largura", 960}, {"EspessuraHorizontal", 3}});
    // A literal value, so this barcode does not depend on the product row.
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 1}, {"TipoBarras", 4}, {"LarguraBarraFina", 2}, {"AlturaCodBarras", 150},
                                  {"ExibeCodigo", 1}, {"Vertical", 40}, {"Horizontal", 60}, {"dado_fonte", 0},
                                  {"dado_literal", "35260111222333000181550010000012341000012345"}});
    testsupport::addLabelElement(banco, codigo,
                                 {{"operacao", 1}, {"TipoBarras", 0}, {"LarguraBarraFina", 3}, {"AlturaCodBarras", 80},
                                  {"ExibeCodigo", 1}, {"Vertical", 1400}, {"Horizontal", 60}, {"dado_fonte", 1},
                                  {"dado_campo", 1}});
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // SQLite only: the database is used just to set up the labels.
    testsupport::TestStore store(store::Engine::SQLite);
    auto& banco = store.banco();
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "CAFE TORRADO E MOIDO 500G"},
                                               {"barra", "7891234567895"}, {"ref", "TALV-0042"}});
    testsupport::insertRow(banco, "etiq2", {{"codigo", 1}, {"dado", "barra"}, {"DataType", 0}});
    testsupport::insertRow(banco, "etiq2", {{"codigo", 2}, {"dado", "ref"}, {"DataType", 0}});
    testsupport::insertRow(banco, "etiq2", {{"codigo", 3}, {"dado", "descricao"}, {"DataType", 0}});
    // The product row is read once and reused by every layout and every set of printer bytes.
    const QSqlRecord produto = banco.rows(QStringLiteral("select * from produtos where codigo=?"), {1}).first();

    const char* names[] = {"PPLA", "PPLB", "ZPL II", "EPL2", "ESC/Label", "TSPL"};
    // modelo runs from 1 to 6 and picks names[modelo - 1] for the printed line.
    for (int modelo = 1; modelo <= 6; ++modelo) {
        priceLabel(banco, modelo, modelo);
        // The Etiqueta is built outside the timed calls, but layout(produto) runs inside each
        // preview call, so the preview figure includes the layout.
        const labels::Etiqueta etiqueta(banco, modelo);
        // The size from one layout sizes the blank picture of the baseline.
        const QSize size = etiqueta.layout(produto).tamanho();
        line3(out, QStringLiteral("preview, 60 x 40 mm at 203 dpi, %1").arg(names[modelo - 1]),
             perCall(50, [&] { labels::labelPreview(etiqueta.layout(produto)); }), "printer bytes",
             perCall(50, [&] { etiqueta.bytes(produto, 1); }));
        // Only for the first language is the preview also set against a blank picture; it is
        // measured a second time for that line.
        if (modelo == 1)
            line3(out, "  the same", perCall(50, [&] { labels::labelPreview(etiqueta.layout(produto)); }),
                 "blank picture filled", perCall(50, [&] {
                     QImage blank(size, QImage::Format_RGB32);
                     blank.fill(Qt::white);
                 }));
    }
    // Code 9 keeps the full label clear of the price labels' codes 1 to 6.
    fullLabel(banco, 9);
    const labels::Etiqueta full(banco, 9);
    const QSize size = full.layout(produto).tamanho();
    line3(out, "preview, 100 x 150 mm at 300 dpi, ZPL II, 37 elements",
         perCall(10, [&] { labels::labelPreview(full.layout(produto)); }), "blank picture filled", perCall(10, [&] {
             QImage blank(size, QImage::Format_RGB32);
             blank.fill(Qt::white);
         }));
    return 0;
}
