#include "store/counters/Counters.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QSqlQuery>

namespace store {

namespace {

qint64 next(Database& banco, const char* column)
{
    const QString col = QLatin1String(column);
    qint64 value = 0;
    banco.transaction([&] {
        QSqlQuery q = banco.exec(QStringLiteral("update sistema set %1=coalesce(%1,0)+1 returning %1").arg(col));
        if (!q.next())
            throw StoreError(QStringLiteral("A tabela sistema não tem a linha de configuração da loja"));
        value = q.value(0).toLongLong();
        while (q.next()) {
        }
        q.finish();
    });
    return value;
}

}  // namespace

int proximocliente(Database& banco) { return int(next(banco, "CLI_Numero_sequencial")); }
int proximacompra(Database& banco) { return int(next(banco, "COMPRA_Numero_sequencial")); }
int proximoproduto(Database& banco) { return int(next(banco, "PROD_Numero_sequencial")); }
int proximocr(Database& banco) { return int(next(banco, "CR_Numero_sequencial")); }
double proximomovimento(Database& banco) { return double(next(banco, "movimento")); }

}  // namespace store
