#pragma once

#include "reports/engine/Layout.h"

// The DANFE's boxes: a framed field with its caption above its value, and the captions of
// the groups of fields. Millimetres from the band's top left.
namespace reports::danfe {

inline constexpr double larguraUtil = 196;  // A4 less the 7 mm margins
inline constexpr double alturaCampo = 7;
inline constexpr double alturaGrupo = 3.5;

class Cells {
public:
    explicit Cells(Band& band) : band_(band) {}

    void campo(double x, double y, double w, const QString& rotulo, const QString& valor,
               Align align = Align::Left, double h = alturaCampo);
    void grupo(double y, const QString& titulo);
    void texto(const QRectF& box, const QString& texto, Font font, Align align = Align::Left);
    void moldura(const QRectF& box) { band_.elements.append(Frame{box, 0.2}); }

    Band& band() { return band_; }

private:
    Band& band_;
};

}  // namespace reports::danfe
