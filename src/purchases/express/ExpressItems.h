#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QSqlRecord>

#include <optional>

namespace store {
class Database;
}

namespace purchases::express {

inline const QString perguntaEstornarItem = QStringLiteral("O ítem da compra será desfeito ?!");

// "DEL - Estornar ítem": the item row goes; the stock is not touched (it is added only
// when the purchase is posted). Only items of an open purchase: false when it is not.
bool estornaItem(store::Database& banco, int numero, int item);

// The product's most recent purchase item: its unit cost and purchase date.
struct LastPurchase {
    store::Decimal custo;
    QDate data;
};
std::optional<LastPurchase> latestPurchase(store::Database& banco, int produto);

// The product an entry line is filled from (not deleted): code, reference, description,
// unit, cost, price, stock and similar code.
std::optional<QSqlRecord> productOfRow(store::Database& banco, int produto);

// Item `item` of purchase `numero` with its value columns.
std::optional<QSqlRecord> purchaseItem(store::Database& banco, int numero, int item);

// The header of purchase `numero` with its supplier's name (`nome`).
std::optional<QSqlRecord> headerOfPurchase(store::Database& banco, int numero);

}  // namespace purchases::express
