#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <variant>

// A report described in millimetres: a page, its bands and the elements of each band,
// placed from the band's top left. Nothing here draws; Renderer does.
namespace reports {

struct Font {
    double points = 8;
    bool bold = false;
};

enum class Align { Left, Center, Right };

// A fixed text, or the detail row's column `field` when it is not negative.
struct Text {
    QRectF box;
    QString text;
    Font font;
    Align align = Align::Left;
    int field = -1;
    bool clip = true;
};

// A rectangle's outline; with no height or no width, a rule.
struct Frame {
    QRectF box;
    double pen = 0.2;
};

struct Picture {
    QRectF box;
    QImage image;
    bool stretch = true;  // otherwise kept in proportion, centred in the box
};

enum class Symbology { Ean, Code128 };

// The row's column `field` (or `text`) as bars; EAN takes a GTIN-8 or GTIN-13 with its check digit.
struct Barcode {
    QRectF box;
    QString text;
    int field = -1;
    Symbology symbology = Symbology::Ean;
};

// "i/N": this page's number over the number of pages, after `prefix`.
struct PageNumber {
    QRectF box;
    Font font;
    Align align = Align::Right;
    QString prefix;
};

using Element = std::variant<Text, Frame, Picture, Barcode, PageNumber>;

struct Band {
    double height = 0;
    QList<Element> elements;
    bool empty() const { return height <= 0; }
};

struct Page {
    QSizeF size{210, 297};
    QMarginsF margins;
    int columns = 1;
    double columnSpacing = 0;
    // Width of a detail column; 0 shares the printable width among the columns.
    double columnWidth = 0;
    // Millimetres the whole drawing is moved by, for printers that shift the page.
    QPointF offset;
};

// Page header at the top of every page, title once below it on the first page, column header
// on every page, details across each row of columns then down, summary after the last detail,
// footer at every page's foot (the first page's own footer there instead, when it has one).
struct Report {
    Page page;
    Band pageHeader;
    Band title;
    Band columnHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    Band firstPageFooter;
    // Detail places left empty before the first row, as on a partly used sheet.
    int skippedDetails = 0;
};

}  // namespace reports
