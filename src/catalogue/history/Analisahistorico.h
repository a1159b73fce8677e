#pragma once

#include "catalogue/history/HistoryRow.h"
#include "catalogue/history/HistoryStatistics.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// "Tipo de histórico".
enum class HistoryKind { Similares = 0, Composicao = 1, Individual = 2 };

struct HistoryAnalysis {
    // Sales from `inicio` on; purchases, inventories, returns and losses of any date, in
    // that order of kinds.
    QList<HistoryRow> rows;
    double estoque = 0, custo = 0, venda = 0;  // the product's, as stored
};

// Told what is being read ("Analisando vendas..") and how far; false stops the analysis.
using HistoryProgress = std::function<bool(const QString& status, int done, int total)>;

// The movements of a product (alone, with its similar group, or with its composition)
// from the sibling programs' tables. Nothing when the product does not exist or the
// analysis was stopped. Throws StoreError when a table cannot be read.
std::optional<HistoryAnalysis> analisahistorico(store::Database& banco, int codigo, HistoryKind kind,
                                                const QDate& inicio, const HistoryProgress& progress = {});

// Replaces the local table histprod with these rows, in one transaction.
void writeHistprod(store::Database& dblocal, const QList<HistoryRow>& rows);

}  // namespace catalogue
