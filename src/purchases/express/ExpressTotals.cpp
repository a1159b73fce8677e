#include "purchases/express/ExpressTotals.h"

#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace purchases::express {

using store::Decimal;

Totais refreshTotals(store::Database& banco, int numero)
{
    store::Transaction transaction(banco);
    const QList<QSqlRecord> somas = banco.rows(
        QStringLiteral("select sum(compra1.qtde*compra1.custo),sum(compra1.qtde*compra1.venda),"
                       "(select ICMS_VlFrete from compra where numero=?) from compra1 where compra1.numero=?"),
        {numero, numero});
    const Decimal c = Decimal::fromSql(somas.value(0).value(0));
    const Decimal v = Decimal::fromSql(somas.value(0).value(1));
    const Decimal f = Decimal::fromSql(somas.value(0).value(2));
    banco.exec(QStringLiteral("update compra set ICMS_VlProd=?,ICMS_VlNF=? where numero=?"),
               {c.toDouble(), (c + f).toDouble(), numero});
    transaction.commit();
    return {f + c, v, v - c - f};
}

}  // namespace purchases::express
