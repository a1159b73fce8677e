#pragma once

#include "app/demo/DemoData.h"

namespace store {
class Database;
}

namespace demo {

// What the sibling programs would have written over the last months, so that a product's
// history has something to show: sales, returns, losses, stock counts and posted purchases.
void writeMovements(store::Database& banco, const Catalogue& catalogue, const QList<Party>& suppliers,
                    const QDate& today);

// A few products' notes and pictures, in the data folder's "documentos".
void writeProductDocuments(const QString& pastadados, const Catalogue& catalogue);

}  // namespace demo
