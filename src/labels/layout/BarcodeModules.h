#pragma once

#include <QList>
#include <QString>

namespace labels {

// A linear symbol's elements as the encoder lays them out: each bar as its first module
// and its width in modules, and the symbol's width in modules (no quiet zones).
struct BarModules {
    struct Barra {
        int inicio = 0;
        int largura = 0;
    };
    int largura = 0;
    QList<Barra> barras;
    bool vazio() const { return barras.isEmpty(); }
};

// Encodes `dado` in the symbology of `TipoBarras` (Code 128 for a type the model's list
// lacks). EAN-13, EAN-8 and UPC-A take their digits with or without the check digit; a
// wrong check digit, or data the symbology refuses, gives no bars.
BarModules barModules(int tipoBarras, const QString& dado);

// Whether the symbology is drawn with a narrow and a wide width (the others in modules).
bool barcodeOfRatio(int tipoBarras);

}  // namespace labels
