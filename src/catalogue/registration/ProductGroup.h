#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// A product group (`grupos`) as the registration window shows it: its code and name.
struct ProductGroup {
    QString codigo;
    QString descricao;
};

// The group of the code as typed; nothing when there is none.
std::optional<ProductGroup> groupByCode(store::Database& banco, const QString& codigo);

}  // namespace catalogue
