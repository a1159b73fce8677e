/*
 * Lays out the model's elements with their data sources, then writes that layout in the model's
 * language for the copies asked.
 */
#include "labels/ComponentSequence.h"

#include "labels/layout/ModelLayout.h"
#include "labels/writers/LayoutWriting.h"

namespace labels {

QByteArray labelComponent(const LabelModel& modelo, const QList<LabelElement>& elementos,
                              const DataSources& fontes, int copias)
{
    return writeLabelLayout(labelLayout(modelo, elementos, fontes), copias);
}

}  // namespace labels
