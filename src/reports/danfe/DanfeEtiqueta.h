#pragma once

#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"
#include "reports/danfe/DanfeScene.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace store {
class Database;
}

// The simplified DANFE on a thermal label printer: the same labels as the PDF's, laid out
// in the printer's own fonts and its language's Code 128, to be written by the writers and
// drawn by the preview from one layout per label.
namespace reports::danfe {

// The labels for the printer of model `modelo` (its language, resolution and code page), of
// the model's size when it gives one, otherwise 100 x 150 mm; positions in tenths of a
// millimetre. Throws store::StoreError when the label is narrower than 55 mm.
QList<labels::LabelLayout> danfeLabels(const DanfeScene& cena, const labels::LabelModel& modelo);

// Every label in the model's language, one after the other: the bytes of one job.
QByteArray danfeLabelBytes(const DanfeScene& cena, const labels::LabelModel& modelo);

// The labels of model `modelo` sent to the queue `fila` as one raw job. Throws
// labels::PrinterNotFound, or store::StoreError with the reason.
void printDanfeLabel(store::Database& banco, const DanfeScene& cena, int modelo, const QString& fila);

}  // namespace reports::danfe
