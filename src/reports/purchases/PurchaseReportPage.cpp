#include "reports/purchases/PurchaseReportPage.h"

#include "reports/purchases/StoreHeader.h"

namespace reports {

Report purchaseReport(store::Database& banco, const QString& folder)
{
    Report r;
    r.page.size = QSizeF(210, 297);
    r.page.margins = QMarginsF(3, 10, 3, 10);
    const StoreHeader header = storeHeader(banco, folder, purchaseReportWidth, false, QStringLiteral("Data"));
    r.title.elements = header.elements;
    r.title.height = header.height;
    r.pageFooter.height = 5;
    r.pageFooter.elements = {PageNumber{QRectF(purchaseReportWidth - 30, 1, 30, 4), {8}}};
    return r;
}

void addPurchaseLine(QList<Element>& elements, double top, int numero, const QString& documento, const QDate& data)
{
    const Font value{8};
    addCaptioned(elements, {0, top}, "Compra Nro.:", 19, Text{QRectF(0, 0, 20, 3.6), QString::number(numero), value});
    addCaptioned(elements, {42, top}, "Documento.:", 18, Text{QRectF(0, 0, 25, 3.6), documento, value});
    addCaptioned(elements, {88, top}, "Data.:", 10, Text{QRectF(0, 0, 20, 3.6), data.toString("dd/MM/yyyy"), value});
}

}  // namespace reports
