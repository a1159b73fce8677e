#pragma once

#include "labels/ElementData.h"
#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"

#include <QList>

namespace labels {

// The settings a component-mode model gives its printer.
LabelPrinterSettings modelSettings(const LabelModel& modelo);

// One label of the model for these rows, laid out. Component mode: in the model's language
// and unit, numbers missing taking the component's defaults. Script mode: in PPLA, in the
// unit its unit line chooses (tenths of a millimetre, else hundredths of an inch), with the
// script's defaults. The resolution is the model's (ETQ_DPI) in both.
LabelLayout labelLayout(const LabelModel& modelo, const QList<LabelElement>& elementos,
                           const DataSources& fontes);

}  // namespace labels
