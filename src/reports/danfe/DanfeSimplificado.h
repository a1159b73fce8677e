#pragma once

#include "reports/danfe/Danfe.h"
#include "reports/danfe/DanfeScene.h"

#include <QString>

// "DANFE SIMPLIFICADO - ETIQUETA": the invoice on label paper at least 55 mm wide, 150 mm
// high. Every label carries the key with its Code 128 barcode, the number, the protocol,
// issuer and recipient; the items follow, on as many labels as they take. No character
// under 6 points; field titles in capitals and bold.
namespace reports::danfe {

inline constexpr double larguraMinimaSimplificado = 55;
inline constexpr double larguraMaximaSimplificado = 210;
inline constexpr double larguraPadraoSimplificado = 100;
inline constexpr double alturaSimplificado = 150;
// What the printer cannot reach at the label's edges.
inline constexpr double margemSimplificado = 2.5;

// Why a label width cannot take the simplified DANFE; empty when it can.
QString refusedWidth(double largura);

// The labels, `largura` millimetres wide (see refusedWidth).
DanfeReport simplifiedDanfe(const DanfeScene& cena, double largura = larguraPadraoSimplificado);

}  // namespace reports::danfe
