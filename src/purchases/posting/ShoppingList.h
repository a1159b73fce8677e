#pragma once

#include <QHash>

namespace store {
class Database;
class Prompts;
}  // namespace store

namespace purchases {

// The purchase's products that are on the shopping list, with how many rows each has.
QHash<int, int> listaDeCompras(store::Database& banco, int numero);

// Offers to take the product off the shopping list; on yes its first row goes at once,
// outside any posting transaction.
void removeFromShoppingList(store::Database& banco, store::Prompts& prompts, QHash<int, int>& lista, int produto,
                   const QString& descricao);

}  // namespace purchases
