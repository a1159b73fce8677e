#pragma once

#include <QStringList>

namespace store {
class Database;
}

namespace purchases {

// `count` new installment identifiers ("59", branch, payables counter, check digit), each
// taking its own counter value; the values stay taken whatever happens next.
QStringList newInstallmentIds(store::Database& banco, int count);

}  // namespace purchases
