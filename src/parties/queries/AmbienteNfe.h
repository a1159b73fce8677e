#pragma once

namespace store {
class Database;
}

namespace parties::queries {

// The store's NF-e environment: production when `confignf.operacao`, read as "0" followed
// by its text, is not 0; the test environment otherwise (also with no row).
bool productionEnvironment(store::Database& banco);

}  // namespace parties::queries
