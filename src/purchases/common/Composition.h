#pragma once

#include "store/helpers/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases {

// One member of a composed product (`prod1`): its stock moves instead of the product's.
struct Component {
    std::optional<int> codigo;
    std::optional<store::Decimal> qtde;  // as shown: two decimals
};

// Compositions of the products of purchase `numero`, by product, in table order; a product
// that is no key is an ordinary product. One query for the whole purchase.
using Compositions = QHash<int, QList<Component>>;
Compositions purchaseCompositions(store::Database& banco, int numero);

}  // namespace purchases
