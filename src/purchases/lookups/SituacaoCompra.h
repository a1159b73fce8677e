#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases {

// The purchase's `status` ("O" open, "B" posted), or nothing when there is no such purchase.
std::optional<QString> purchaseStatus(store::Database& banco, int numero);

}  // namespace purchases
