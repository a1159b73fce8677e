#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace intake {

// The product group (`grupos`) a description names: when `parcial`, the one group whose
// description begins with the text (none when several do); otherwise the exact description.
std::optional<int> buscagrupo(store::Database& banco, const QString& texto, bool parcial);

}  // namespace intake
