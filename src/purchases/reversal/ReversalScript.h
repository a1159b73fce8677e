#pragma once

#include "purchases/common/Composition.h"
#include "store/helpers/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace purchases {

// An item whose stock goes back.
struct ItemEstorno {
    int codigo = 0;
    store::Decimal qtde;  // as shown: three decimals
};

// Reversal of a posted NF-e purchase: its payables and cash entries by movement number,
// the stock it added, the purchase open again.
QStringList linhasestorno(int numero, const QString& movimento, const QList<ItemEstorno>& itens,
                          const Composicoes& composicoes);

// Stock taken back from the items of an express purchase being deleted; members without
// quantity or code are skipped.
QStringList linhasestornoexpressa(const QList<ItemEstorno>& itens, const Composicoes& composicoes);

// The guards: only one reversal, or one deletion, of a posted purchase takes effect.
QString guardaestorno(int numero);
QString guardaexclusaoexpressa(int numero);

}  // namespace purchases
