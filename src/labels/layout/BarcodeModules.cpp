#include "labels/layout/BarcodeModules.h"

#include "store/helpers/Gtin.h"

#include <zint.h>

#include <memory>

namespace labels {

namespace {

// EAN13 EAN8 STANDARD INTERLEAVED CODE128 CODE39 CODE93 UPCA CODABAR MSI CODE11
const int symbologies[] = {BARCODE_EANX,    BARCODE_EANX,    BARCODE_C25IND, BARCODE_C25INTER,
                           BARCODE_CODE128, BARCODE_CODE39,  BARCODE_CODE93, BARCODE_UPCA,
                           BARCODE_CODABAR, BARCODE_MSI_PLESSEY, BARCODE_CODE11};

int typeOf(int tipoBarras)
{
    return tipoBarras >= 0 && tipoBarras < 11 ? tipoBarras : 4;
}

// The EAN and UPC digits without their check digit, which zint adds itself; empty when the
// length is not the symbology's or the check digit is wrong.
QByteArray gtinData(const QString& dado, int full)
{
    if (dado.size() == full - 1)
        return dado.toLatin1();
    if (dado.size() != full || !store::validagtin(full == 12 ? QLatin1Char('0') + dado : dado))
        return {};
    return dado.left(full - 1).toLatin1();
}

QByteArray symbolData(int type, const QString& dado)
{
    switch (type) {
    case 0: return gtinData(dado, 13);
    case 1: return gtinData(dado, 8);
    case 7: return gtinData(dado, 12);
    default: return dado.toLatin1();
    }
}

}  // namespace

bool barcodeOfRatio(int tipoBarras)
{
    switch (typeOf(tipoBarras)) {
    case 2:
    case 3:
    case 5:
    case 8:
    case 9:
    case 10: return true;
    default: return false;
    }
}

BarModules barModules(int tipoBarras, const QString& dado)
{
    const int type = typeOf(tipoBarras);
    const QByteArray data = symbolData(type, dado);
    if (data.isEmpty() || data.contains('\0'))
        return {};
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbologies[type];
    symbol->input_mode = DATA_MODE;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (ZBarcode_Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR || symbol->rows < 1)
        return {};
    // A linear symbol is one row of modules, one bit each.
    auto dark = [&symbol](int x) { return (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1; };
    BarModules result;
    result.largura = symbol->width;
    for (int x = 0; x < symbol->width;) {
        int end = x;
        while (end < symbol->width && dark(end) == dark(x))
            ++end;
        if (dark(x))
            result.barras.append({x, end - x});
        x = end;
    }
    return result;
}

}  // namespace labels
