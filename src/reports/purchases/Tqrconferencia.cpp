#include "reports/purchases/Tqrconferencia.h"

#include "reports/purchases/PurchaseReportPage.h"
#include "reports/purchases/StoreHeader.h"
#include "store/helpers/Gtin.h"

namespace reports {

namespace {

constexpr double width = purchaseReportWidth;
const Font caption{8, true};
const Font value{8};

using Column = ReportColumn;

const QList<Column> columns{
    {"Item", 0, 8, Align::Right},          {"Referência", 10, 22, Align::Left}, {"Descrição", 33, 65, Align::Left},
    {"Un", 99, 8, Align::Center},          {"Qtde", 108, 18, Align::Right},    {"Código de barras", 128, 56, Align::Center},
    {"Conferido", 186, 18, Align::Center},
};

// The row's fields: the columns' texts, then the barcode as EAN or as Code 128.
enum Field { Item, Referencia, Descricao, Unidade, Quantidade, Barras, Ean, Code128 };

bool gtin(const QString& barras)
{
    return (barras.size() == 8 || barras.size() == 13) && store::validagtin(barras);
}

void addPurchaseBlock(QList<Element>& e, double top, const ReceivingSlip& c)
{
    e.append(Text{QRectF(0, top + 1, width, 5), QStringLiteral("CONFERÊNCIA DE MERCADORIAS"), {11, true}, Align::Center});
    const double l1 = top + 8, l2 = top + 12.5;
    addPurchaseLine(e, l1, c.numero, c.documento, c.data);
    addCaptioned(e, {150, l1}, "Itens.:", 11, Text{QRectF(0, 0, 20, 3.6), QString::number(c.itens.size()), value});
    addCaptioned(e, {0, l2}, "Fornecedor.:", 19, Text{QRectF(0, 0, 150, 3.6), c.fornecedor, value});
}

Band columnHeader()
{
    Band band;
    band.height = 6;
    band.elements.append(Frame{QRectF(0, 0.5, width, 5)});
    for (const Column& col : columns)
        band.elements.append(Text{QRectF(col.left, 1.3, col.width, 3.6), col.heading, caption, col.align});
    return band;
}

Band detail()
{
    Band band;
    band.height = 15;
    for (int i = Item; i <= Quantidade; ++i)
        band.elements.append(Text{QRectF(columns[i].left, 1, columns[i].width, 3.6), {}, value, columns[i].align, i});
    const Column& bars = columns[Barras];
    band.elements.append(Barcode{QRectF(bars.left + 8, 1, bars.width - 16, 9), {}, Ean, Symbology::Ean});
    band.elements.append(Barcode{QRectF(bars.left, 1, bars.width, 9), {}, Code128, Symbology::Code128});
    band.elements.append(Text{QRectF(bars.left, 10.5, bars.width, 3.4), {}, value, Align::Center, Barras});
    const Column& box = columns.last();
    band.elements.append(Frame{QRectF(box.left + 4, 2, box.width - 8, 8)});
    band.elements.append(Frame{QRectF(0, band.height - 0.2, width, 0), 0.1});
    return band;
}

QStringList row(const ReceivingSlipItem& i)
{
    const bool ean = gtin(i.barras);
    return {QString::number(i.item), i.referencia, i.descricao, i.unidade, i.quantidade, i.barras,
            ean ? i.barras : QString(), ean ? QString() : i.barras};
}

}  // namespace

ReportAndRows Tqrconferencia(store::Database& banco, const ReceivingSlip& conferencia, const QString& folder)
{
    Report r = purchaseReport(banco, folder);
    addPurchaseBlock(r.title.elements, r.title.height, conferencia);
    r.title.height += 17;
    r.columnHeader = columnHeader();
    r.detail = detail();
    QList<QStringList> rows;
    rows.reserve(conferencia.itens.size());
    for (const ReceivingSlipItem& i : conferencia.itens)
        rows.append(row(i));
    return {r, Rows::of(rows)};
}

}  // namespace reports
