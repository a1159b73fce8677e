#pragma once

#include "store/helpers/Decimal.h"
#include "store/sql/Statement.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>

// The statements "&Lançar ítem" stages for one item of an express purchase.
namespace purchases::express {

// "compra_expressa_" + time + the movement value of the click + ".txt": kept as a record.
QString expressPurchaseScript(qint64 movimento, const QDateTime& at);

// The values typed on the entry line.
struct PurchaseItemValues {
    store::Decimal qtde;
    store::Decimal custo;
    store::Decimal venda;
};

// A new item of product `produto` (its `produtos` row). Written as not posted: posting
// marks it, and until then the product's history does not count it.
store::sql::Statement insertPurchaseItem(int numero, int fornecedor, const QSqlRecord& produto, const PurchaseItemValues& v,
                                 const QDateTime& agora);
// The values of item `item` rewritten in item-edit mode.
store::sql::Statement changeItem(int numero, int item, const QString& descricao, const PurchaseItemValues& v);

}  // namespace purchases::express
