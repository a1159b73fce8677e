#pragma once

#include "labels/ElementData.h"
#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"

#include <QList>
#include <QString>

namespace labels {

// The PPLA stream that script-mode models write themselves, as text (one line per
// command, each ended by CR LF).
QString labelScript(const LabelModel& modelo, const QList<LabelElement>& elementos,
                       const DataSources& fontes, int copias);
// The same from the model's script-mode layout (see labelLayout).
QString scriptLayout(const LabelModel& modelo, const LabelLayout& layout, int copias);

}  // namespace labels
