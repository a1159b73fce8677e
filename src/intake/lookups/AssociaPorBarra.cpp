#include "intake/lookups/AssociaPorBarra.h"

#include "store/helpers/Formatting.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/Margin.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"

#include <QSqlQuery>

namespace intake {

bool associaporbarra(store::Database& banco, int numero, int item)
{
    QSqlQuery q = banco.exec(QStringLiteral("select barranfe,custoreal from compra1 where numero=? and item=?"), {numero, item});
    if (!banco.next(q))
        return false;
    const QString barra = q.value(0).toString();
    // The effective cost as it shows.
    const store::Decimal c = store::Decimal::fromSql(q.value(1)).rounded(2);
    q.finish();
    if (!store::validagtin(barra))
        return false;
    const QList<QSqlRecord> produto = banco.rows(
        QStringLiteral("select codigo,venda from produtos where apagado is not true and barra=? order by codigo limit 1"),
        {barra});
    if (produto.isEmpty())
        return false;
    const int codigo = produto.first().value(0).toInt();
    const store::Decimal venda = store::Decimal::fromSql(produto.first().value(1));
    const store::Decimal margem = store::marginOver({.custo = c, .venda = venda});
    banco.transaction([&] {
        banco.exec(store::sql::Update(QStringLiteral("compra1"))
                       .integer(QStringLiteral("codigo"), codigo)
                       .number(QStringLiteral("venda"), venda)
                       .number(QStringLiteral("margem"), margem)
                       .where(QStringLiteral("numero=? and item=?"), {numero, item})
                       .statement());
    });
    return true;
}

}  // namespace intake
