#pragma once

#include "labels/LabelModel.h"

#include <QSqlRecord>
#include <QString>

namespace labels {

// The rows an element may take its data from: `dado_fonte` 1, 2 and 3.
struct DataSources {
    QSqlRecord produtos;
    QSqlRecord cliente;
    QSqlRecord sistema;
};

// The element's data: its literal, or the field of its source row named by `dado`
// (looked up in the row, never in SQL) turned into text by `DataType`. A field the row
// does not have, or a source outside 0 to 3, gives empty data. Text elements are cut to
// `dado_pinicio`..`dado_pfim`.
QString elementData(const LabelElement& elemento, const DataSources& fontes);

// The cut of a text element: with pinicio < pfim, pfim - pinicio characters from pinicio
// (counted from 1), padded with spaces; otherwise the data whole.
QString cortaDado(const QString& dado, int pinicio, int pfim);

}  // namespace labels
