#pragma once

#include "reports/engine/Layout.h"

namespace store {
class Database;
}

namespace reports {

// The store's heading of the purchase reports: the logo ("logo.bmp" of `folder`, when there
// is one) and, framed beside it, the `sistema` row's names and address; below it at the right,
// `caption` and the print date. Elements of a band `width` millimetres wide, from its top.
struct StoreHeader {
    QList<Element> elements;
    double height = 0;
};

StoreHeader storeHeader(store::Database& banco, const QString& folder, double width, bool withRazao,
                        const QString& caption);

// The largest font size, up to `largest` points, whose lines stack `lineHeight` mm apart
// without overlapping.
double pointsForLines(double lineHeight, double largest);

// A bold caption followed by its value, on one line.
void addCaptioned(QList<Element>& elements, QPointF at, const QString& caption, double captionWidth, Text value);

}  // namespace reports
