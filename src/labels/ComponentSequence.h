#pragma once

#include "labels/ElementData.h"
#include "labels/LabelModel.h"

#include <QByteArray>
#include <QList>

namespace labels {

// The bytes of a component-mode model: the writer of its language fed with its elements.
QByteArray labelComponent(const LabelModel& modelo, const QList<LabelElement>& elementos,
                              const DataSources& fontes, int copias);

}  // namespace labels
