#pragma once

#include <QDate>

namespace store {
class Database;
}

namespace testsupport {

// Posted purchases of May 2026 (numbers, supplier, kind, billing state, value):
// 1 supplier 1, NF-e, billed, 100; 2 supplier 1, express, pending, 200; 3 supplier 1,
// express, pending (null flag), 150; 4 supplier 1, express, billed, 80; 5 supplier 2,
// express, pending, 50. Beside them, 6 is an open express purchase and 7 a pending express
// purchase of supplier 1 from March. Products are value − 10, freight 1, insurance none.
// A payment plan 1 of three installments, monthly from 30 days.
void addPostedPurchases(store::Database& banco);

inline const QDate maio1{2026, 5, 1};
inline const QDate maio31{2026, 5, 31};

}  // namespace testsupport
