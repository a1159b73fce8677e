// A sheet of 1,000 labels and a list of 10,000 posted purchases written as PDF, against the
// bare drawing of the same texts and rectangles with QPainter on a QPdfWriter in the same run.
#include "purchases/lists/PostedPurchases.h"
#include "reports/engine/BarcodeVector.h"
#include "reports/engine/PdfOutput.h"
#include "reports/purchases/Tqrlistanf.h"
#include "reports/sheets/LabelSheet.h"
#include "store/sql/Database.h"
#include "support/TestStore.h"
#include "support/Timing.h"

#include <QApplication>
#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int labels = 1000;
constexpr int purchases = 10000;
constexpr int rounds = 3;

void fill(store::Database& banco)
{
    // Everything is inserted in one transaction; the 10,000 purchases reuse one prepared insert.
    banco.transaction([&] {
        banco.exec("UPDATE sistema SET fantasia = 'MERCADINHO', razao = 'MERCADINHO LTDA'");
        // Model 3 is the one main passes to labelSheet.
        banco.exec("INSERT INTO modetq (codigo, descricao, margem_esquerda, margem_superior, distancia_lateral, "
                   "distancia_vertical, qtde_colunas, largura, altura) VALUES (1, 'MANUAL', 5, 5, 2, 4, 2, 344, 142), "
                   "(2, 'PEQUENA', 5, 5, 2, 4, 3, 0, 0), (3, 'PIMACO', 5, 12, 4, 6, 2, 344, 142)");
        banco.exec("INSERT INTO produtos (codigo, barra, descricao, venda, ref) VALUES "
                   "(1, '7891000315507', 'ACUCAR CRISTAL 1KG', 12.5, 'R-1')");
        banco.exec("INSERT INTO cliente (codigo, nome, cnpj) VALUES (7, 'ATACADAO', '11222333000181')");
        auto insert = banco.prepare("INSERT INTO compra (numero, documento, codigo, status, emissao, data, "
                                    "ICMS_VlProd, ICMS_VlFrete, ICMS_VlNF, chave) VALUES (?, ?, 7, 'B', ?, ?, ?, 10, ?, ?)");
        for (int i = 1; i <= purchases; ++i) {
            // i % 300 runs from 0 to 299, so every date falls between 2026-01-01 and 2026-10-27,
            // inside main's year filter.
            const QDate dia = QDate(2026, 1, 1).addDays(i % 300);
            // The key is "3526" plus i padded with zeros to 40 digits, 44 characters in all.
            insert.run({i, QString("NF%1").arg(i), dia, dia, i * 1.5, i * 1.5 + 10,
                        QString("3526%1").arg(i, 40, 10, QChar('0'))});
        }
    });
}

// The bare drawing of one detail: its frames and rules, its texts, its bars, at the
// same places and in the same fonts as the report's band.
void bareBand(QPainter& p, const reports::Band& band, QPointF at, double dots, const QStringList& row)
{
    for (const reports::Element& e : band.elements) {
        auto box = [&](const QRectF& r) {
            // Band positions are in millimetres and dots is dots per millimetre. At 600 dpi dots
            // is about 23.62, so x 10 in a band placed at 5 lands at about 354.
            return QRectF((at.x() + r.x()) * dots, (at.y() + r.y()) * dots, r.width() * dots, r.height() * dots);
        };
        if (const auto* t = std::get_if<reports::Text>(&e)) {
            QFont f("Liberation Sans");
            f.setPointSizeF(t->font.points);
            f.setBold(t->font.bold);
            p.setFont(f);
            // A field of 0 or more takes that column of the row; otherwise the element's fixed
            // text is drawn.
            p.drawText(box(t->box), Qt::AlignLeft | Qt::AlignTop, t->field >= 0 ? row.at(t->field) : t->text);
        } else if (const auto* r = std::get_if<reports::Frame>(&e)) {
            p.drawRect(box(r->box));
        } else if (const auto* b = std::get_if<reports::Barcode>(&e)) {
            // Static, so the bars are computed once for every call; every barcode draws the
            // fixture product's EAN.
            static const auto bars = reports::barcodeBars(reports::Symbology::Ean, "7891000315507");
            const QRectF r = box(b->box);
            // Each bar is scaled from the symbol's own size to the element's box.
            for (const QRectF& bar : bars.bars)
                p.fillRect(QRectF(r.x() + bar.x() * r.width() / bars.size.width(), r.y() + bar.y() * r.height() / bars.size.height(),
                                  bar.width() * r.width() / bars.size.width(), bar.height() * r.height() / bars.size.height()),
                           Qt::black);
        }
    }
}

// The same details laid out by hand, one after the other down the pages.
void bare(const QString& path, const reports::Report& report, const reports::Rows& rows)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    reports::setPaper(writer, report.page);
    QPainter p(&writer);
    const double dots = writer.logicalDpiX() / 25.4;
    // Column width is the printable width less the gaps between columns, shared out: with 210 mm
    // paper, margins of 5, a gap of 4 and 2 columns, (210 − 10 − 4) / 2 = 98.
    const double width = (report.page.size.width() - report.page.margins.left() - report.page.margins.right()
                          - report.page.columnSpacing * (report.page.columns - 1)) / report.page.columns;
    int column = 0;
    double y = report.page.margins.top();
    rows.each([&](const QStringList& row) {
        // A new page is started only at the start of a row, when the band would cross the bottom
        // margin; the first page comes with the writer.
        if (column == 0 && y + report.detail.height > report.page.size.height() - report.page.margins.bottom()) {
            writer.newPage();
            y = report.page.margins.top();
        }
        bareBand(p, report.detail, {report.page.margins.left() + column * (width + report.page.columnSpacing), y},
                 dots, row);
        // y moves down only after a whole row of columns is filled.
        if (++column == report.page.columns) {
            column = 0;
            y += report.detail.height;
        }
    });
}

// Whole runs on the clock, the best of a few.
template <class F>
double best(F&& f)
{
    // A single call, on the wall clock, repeated rounds times.
    return benchsupport::perCall(1, f, benchsupport::Clock::Wall, rounds);
}

void line(QTextStream& out, const char* what, double ours, double baseline)
{
    benchsupport::ratioLine(out, QString::fromLatin1(what), ours, QStringLiteral("bare QPainter"), baseline, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    testsupport::TestStore store(store::Engine::SQLite);
    fill(store.banco());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");

    // The sheet uses label model 3 with product 1 and 1,000 labels.
    const auto folha = reports::labelSheet(store.banco(), 3, {{1, labels}});
    // The report and rows are built once outside the timing; both sides overwrite the same file.
    line(out, "sheet of 1,000 labels", best([&] { reports::writePdf(folha.report, folha.rows, pdf); }),
         best([&] { bare(pdf, folha.report, folha.rows); }));

    purchases::lists::PurchasesFilter ano;
    ano.de = QDate(2026, 1, 1);
    ano.ate = QDate(2026, 12, 31);
    // The filter covers all of 2026, which holds every purchase date that fill writes.
    const reports::ListingFilter filtro{ano.de, ano.ate, purchases::lists::purchasesCondition(ano),
                                         purchases::lists::purchasesOrder()};
    // The listing is built once; only writing the PDF is timed.
    const auto lista = reports::Tqrlistanf(store.banco(), filtro, store.workdir());
    line(out, "list of 10,000 purchases", best([&] { reports::writePdf(lista.report, lista.rows, pdf); }),
         best([&] { bare(pdf, lista.report, lista.rows); }));
    return 0;
}
