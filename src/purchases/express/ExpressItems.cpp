#include "purchases/express/ExpressItems.h"

#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QSqlRecord>

namespace purchases::express {

bool estornaItem(store::Database& banco, int numero, int item)
{
    store::Transaction transaction(banco);
    const int apagados =
        banco.exec(QStringLiteral("delete from compra1 where numero=? and item=? and "
                                  "exists (select 1 from compra where numero=? and status='O')"),
                   {numero, item, numero})
            .numRowsAffected();
    transaction.commit();
    return apagados == 1;
}

std::optional<LastPurchase> latestPurchase(store::Database& banco, int produto)
{
    const QList<QSqlRecord> rows = banco.rows(
        QStringLiteral("select custo,data_compra from compra1 where codigo=? "
                       "order by data_compra is null,data_compra desc,numero desc limit 1"),
        {produto});
    if (rows.isEmpty())
        return std::nullopt;
    return LastPurchase{store::Decimal::fromSql(rows.first().value(0)), rows.first().value(1).toDate()};
}

namespace {

std::optional<QSqlRecord> first(const QList<QSqlRecord>& rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<QSqlRecord>(rows.first());
}

}  // namespace

std::optional<QSqlRecord> productOfRow(store::Database& banco, int produto)
{
    return first(banco.rows(QStringLiteral("select codigo,ref,descricao,un,custo,venda,qtde,\"similar\" from produtos "
                                           "where codigo=? and (apagado is null or apagado=false)"),
                            {produto}));
}

std::optional<QSqlRecord> purchaseItem(store::Database& banco, int numero, int item)
{
    return first(banco.rows(QStringLiteral("select item,codigo,qtde,custo,venda from compra1 where numero=? and item=?"),
                            {numero, item}));
}

std::optional<QSqlRecord> headerOfPurchase(store::Database& banco, int numero)
{
    return first(banco.rows(QStringLiteral("select compra.numero,compra.codigo,compra.documento,compra.emissao,"
                                           "compra.ICMS_VlFrete,cliente.nome as nome from compra left join cliente "
                                           "on cliente.codigo=compra.codigo where compra.numero=?"),
                            {numero}));
}

}  // namespace purchases::express
