#pragma once

#include "purchases/common/Composition.h"
#include "store/helpers/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace purchases {

// An item whose stock goes back.
struct ReversalItem {
    int codigo = 0;
    store::Decimal qtde;  // as shown: three decimals
};

// Reversal of a posted NF-e purchase: its payables and cash entries by movement number,
// the stock it added, the purchase open again.
QStringList reversalLines(int numero, const QString& movimento, const QList<ReversalItem>& itens,
                          const Compositions& composicoes);

// Stock taken back from the items of an express purchase being deleted; members without
// quantity or code are skipped.
QStringList expressDeletionLines(const QList<ReversalItem>& itens, const Compositions& composicoes);

// The guards: only one reversal, or one deletion, of a posted purchase takes effect.
QString reversalGuard(int numero);
QString expressDeletionGuard(int numero);

}  // namespace purchases
