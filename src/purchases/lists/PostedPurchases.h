#pragma once

#include "store/helpers/Decimal.h"
#include "store/sql/Condition.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace store {
class Database;
}

// The posted purchases browser's list: posted purchases of a period under the user's
// filters, read by key a page at a time, with their sums and this workstation's marks.
namespace purchases::lists {

enum class PurchaseKind { Normal, Expressa, Tudo };
enum class Financeiro { Lancada, Pendentes, Tudo };

struct PurchasesFilter {
    QDate de;
    QDate ate;
    std::optional<int> fornecedor;
    PurchaseKind tipo = PurchaseKind::Tudo;
    Financeiro financeiro = Financeiro::Tudo;
};

// The filter on `compra`, its values bound.
store::sql::Condition purchasesCondition(const PurchasesFilter& filtro);
// The list's order over `compra`: by date, a purchase without one first, then by number.
QString purchasesOrder();

// The money columns summed over the filtered purchases.
struct PurchaseSums {
    store::Decimal produtos, icmsst, frete, seguro, ipi, desconto, total, valoricms;
};

class PostedPurchaseList {
public:
    // `terminal`: this workstation's name, whose marks the rows show as `nome_computador`.
    PostedPurchaseList(store::Database& banco, PurchasesFilter filtro, QString terminal);

    const PurchasesFilter& filtro() const { return filtro_; }
    const QString& terminal() const { return terminal_; }

    // Up to `limite` rows after `linha` in the list's order (from the start when empty),
    // or before it, nearest first (from the end when empty).
    QList<QSqlRecord> pageAfter(const QSqlRecord& linha, int limite) const;
    QList<QSqlRecord> pageBefore(const QSqlRecord& linha, int limite) const;
    // Rows from `linha` on (its own first, when still listed).
    QList<QSqlRecord> pageFrom(const QSqlRecord& linha, int limite) const;
    // Every row, in order (the command line's list).
    QList<QSqlRecord> all() const;

    PurchaseSums somas() const;
    // "Selecionados R$": the listed purchases marked on this workstation.
    store::Decimal sumMarked() const;
    // The listed purchases marked on this workstation, in list order.
    QList<QSqlRecord> marcadas() const;

private:
    QList<QSqlRecord> rows(const store::sql::Condition& extra, bool descending, std::optional<int> limite) const;

    store::Database& banco_;
    PurchasesFilter filtro_;
    QString terminal_;
};

// The posted purchases among `numeros`, with the list's fields, in the list's order.
QList<QSqlRecord> postedPurchases(store::Database& banco, const QList<int>& numeros, const QString& terminal);

// The header of posted purchase `numero` with its supplier's name; empty when there is none.
QSqlRecord postedPurchase(store::Database& banco, int numero);

// Whether a row of the list is an express purchase, billed, or marked on this workstation.
bool expressa(const QSqlRecord& compra);
bool faturada(const QSqlRecord& compra);
bool marcada(const QSqlRecord& compra);
// Whether the issuer cancelled the row's invoice after it was posted (the inbox says so).
bool invoiceCancelled(const QSqlRecord& compra);

}  // namespace purchases::lists
