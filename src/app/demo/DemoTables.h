#pragma once

namespace store {
class Database;
}

// The demo's small tables that stand apart from the catalogue and the suppliers.
namespace demo {
using namespace store;

void writeCities(Database& banco);
// Payment forms and plans, accounts and cost centres.
void writePaymentTables(Database& banco);
// Staff, with their badges and the access numbers each one holds.
void writeStaff(Database& banco, int filial);
// One thermal label model with its elements and data items, and the sheet models.
void writeLabelTables(Database& banco);

}  // namespace demo
