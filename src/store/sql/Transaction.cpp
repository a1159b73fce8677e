#include "store/sql/Transaction.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace store {

Transaction::Transaction(Database& db) : db_(db), level_(db.openTransactions_)
{
    if (level_ > 0)
        db_.exec(QStringLiteral("savepoint ") + savepoint());
    else if (db_.engine() == Engine::SQLite)
        db_.exec(QStringLiteral("begin immediate"));
    else
        db_.exec(QStringLiteral("begin"));
    ++db_.openTransactions_;
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    // Nothing more can be done when the rollback fails too: the engine's error is already on its way.
    QSqlQuery q(db_.connection());
    if (level_ > 0) {
        q.exec(QStringLiteral("rollback to savepoint ") + savepoint());
        q.exec(QStringLiteral("release savepoint ") + savepoint());
    } else {
        q.exec(QStringLiteral("rollback"));
    }
    close();
}

void Transaction::commit()
{
    if (!open_)
        return;
    db_.exec(level_ > 0 ? QStringLiteral("release savepoint ") + savepoint() : QStringLiteral("commit"));
    close();
}

QString Transaction::savepoint() const
{
    return QStringLiteral("talvora_") + QString::number(level_);
}

void Transaction::close()
{
    open_ = false;
    --db_.openTransactions_;
}

}  // namespace store
