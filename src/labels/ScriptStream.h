#pragma once

#include "labels/ElementData.h"
#include "labels/LabelModel.h"

#include <QList>
#include <QString>

#include <optional>

namespace labels {

// The PPLA stream that script-mode models write themselves, as text (one line per
// command, each ended by CR LF).
QString scriptEtiqueta(const ModeloEtiqueta& modelo, const QList<ElementoEtiqueta>& elementos,
                       const FontesDados& fontes, int copias);

}  // namespace labels
