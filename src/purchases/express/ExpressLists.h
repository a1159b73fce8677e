#pragma once

#include "purchases/lists/ListQuery.h"

#include <QVariantList>

// The grids of the express purchase and of its search.
namespace purchases::express {

// The items of purchase `numero` (condition bound to it), in item order.
lists::ListQuery expressPurchaseItems();
store::sql::Condition expressItems(int numero);

// "Seleção de compra expressa": the open express purchases, narrowed to the supplier and
// the document when they are given (0 / empty: any); the condition's values, bound.
lists::ListQuery expressPurchases();
store::sql::Condition expressFilter(int fornecedor, const QString& documento);

// The items of the purchase chosen in that search.
lists::ListQuery itemsOfSelected(int numero);

}  // namespace purchases::express
