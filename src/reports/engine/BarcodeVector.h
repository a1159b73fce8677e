#pragma once

#include "reports/engine/Layout.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace reports {

// A symbol's bars as rectangles in zint's own units, and the size they span.
struct BarcodeBars {
    QSizeF size;
    QList<QRectF> bars;
    bool empty() const { return bars.isEmpty(); }
};

// Encodes `text`; a text the symbology refuses gives no bars.
BarcodeBars barcodeBars(Symbology symbology, const QString& text);

}  // namespace reports
