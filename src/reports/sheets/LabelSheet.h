#pragma once

#include "reports/engine/Layout.h"
#include "reports/engine/Rows.h"
#include "reports/sheets/Etiqueta.h"

namespace store {
class Database;
}

namespace reports {

// A label sheet ready to draw: its layout and its labels.
struct LabelSheet {
    Report report;
    Rows rows;
};

// The store's trade name the scaled label prints.
QString storeTradeName(store::Database& banco);

// How many labels the requests ask for.
qint64 requestedLabels(const QList<SheetRequest>& pedidos);

// The sheet of model `codigo` for these products, starting at label `inicio`; throws
// store::StoreError for a model that does not exist ("Nenhum modelo de etiqueta selecionado!"),
// a print past the bound of sheets, a product that does not exist, or a sheet with no label.
LabelSheet labelSheet(store::Database& banco, int codigo, const QList<SheetRequest>& pedidos,
                              int inicio = 1);

}  // namespace reports
