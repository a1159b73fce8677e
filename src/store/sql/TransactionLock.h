#pragma once

namespace store {

class Database;

// Holds the lock named by `space` and `key` until the open transaction ends, so that a
// find-or-create made inside it cannot interleave with another workstation's doing the same.
// A second transaction asking for the same lock waits for the first to end and then sees
// what it wrote. On SQLite the outermost transaction holds the whole database's write lock
// already. Refused (StoreError) outside a transaction: the lock would outlive the work.
void lockUntilTransactionEnds(Database& banco, int space, int key);

}  // namespace store
