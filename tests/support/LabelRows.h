#pragma once

#include <QVariantMap>

namespace store {
class Database;
}

namespace testsupport {

// Inserts one row with these columns (values bound; a null QVariant stores null).
void insertRow(store::Database& banco, const QString& table, const QVariantMap& columns);

// A label model with these columns over a script-mode model with no offsets; its code.
int addLabelModel(store::Database& banco, int codigo, const QVariantMap& columns);
// An element of model `numero`.
void addLabelElement(store::Database& banco, int numero, const QVariantMap& columns);

}  // namespace testsupport
