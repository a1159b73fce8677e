#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace store {
class Database;
}

namespace catalogue {

// Every column of a stored product, in the table's order, as "campo" and its value: names
// in lower case, numbers plainly ("12.5"), flags as true/false, dates as yyyy-MM-dd, null
// as empty. Nothing when there is no such product.
std::optional<QList<std::pair<QString, QString>>> storedValues(store::Database& banco, int codigo);

}  // namespace catalogue
