#pragma once

#include "reports/engine/Layout.h"

#include <QDate>

namespace store {
class Database;
}

namespace reports {

// The printable width of the purchase reports' A4 page: 3 mm margins at each side.
constexpr double purchaseReportWidth = 204;

// A column of a purchase report's list: its heading and its place, in millimetres from the
// band's left.
struct ReportColumn {
    QString heading;
    double left;
    double width;
    Align align;
};

// A purchase report on A4: the store's heading (logo from `folder`) as its title, whose
// height is the heading's until the caller adds below it, and the page number at the foot.
Report purchaseReport(store::Database& banco, const QString& folder);

// The line of a purchase's block that names it, at `top`: number, document and date.
void addPurchaseLine(QList<Element>& elements, double top, int numero, const QString& documento, const QDate& data);

}  // namespace reports
