#pragma once

#include <QString>

namespace store {

class Database;

// Everything run on the database while a guard lives is kept only by its commit(); a guard
// that goes out of scope uncommitted (an exception, an early return) rolls it back.
// A guard opened inside another on the same Database is a savepoint: it commits or rolls
// back its own part, and the outer guard still decides about the whole.
// On SQLite the outermost guard takes the write lock at once, so a read-then-write made
// inside it cannot interleave with another workstation's.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QString savepoint() const;
    void close();

    Database& db_;
    int level_ = 0;  // 0: the transaction itself; above: a savepoint inside it
    bool open_ = true;
};

}  // namespace store
