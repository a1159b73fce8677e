#include "reports/engine/BarcodeVector.h"

#include "store/helpers/Gtin.h"

#include <zint.h>

#include <memory>

namespace reports {

namespace {

int zintSymbology(Symbology symbology)
{
    return symbology == Symbology::Ean ? BARCODE_EANX : BARCODE_CODE128;
}

// zint takes an EAN without its check digit (it pads other lengths into an EAN-13), so a
// GTIN-8 or 13 is checked here and handed over without it; anything else is refused.
QByteArray symbolData(Symbology symbology, const QString& text)
{
    if (symbology != Symbology::Ean)
        return text.toLatin1();
    if ((text.size() != 8 && text.size() != 13) || !store::validagtin(text))
        return {};
    return text.left(text.size() - 1).toLatin1();
}

}  // namespace

BarcodeBars barcodeBars(Symbology symbology, const QString& text)
{
    const QByteArray data = symbolData(symbology, text);
    if (data.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 0;  // the digits are a text element of their own
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (ZBarcode_Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return {};
    BarcodeBars result{QSizeF(symbol->vector->width, symbol->vector->height), {}};
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        result.bars.append(QRectF(r->x, r->y, r->width, r->height));
    return result;
}

}  // namespace reports
