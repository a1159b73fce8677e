#include "store/sql/TransactionLock.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

namespace store {

void lockUntilTransactionEnds(Database& banco, int space, int key)
{
    if (!banco.inTransaction())
        throw StoreError(QStringLiteral("Bloqueio pedido fora de uma transação"));
    if (banco.engine() == Engine::PostgreSQL)
        banco.exec(QStringLiteral("select pg_advisory_xact_lock(?,?)"), {space, key});
}

}  // namespace store
