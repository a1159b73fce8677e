#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// The 27 state codes, in the order the editor shows them.
const QStringList& estados();
// A state's four rate columns of `cf`: MVA (the state code), internal ICMS ("I"), ICMS on
// sale ("IV") and base reduction ("R").
QStringList stateColumns(const QString& uf);
// All 108 rate columns, state by state.
QStringList rateColumns();

// One row of `cf`: an NCM classification with its per-state ICMS rates.
struct FiscalClassification {
    std::optional<int> codigo;  // none for a new one
    QString cf;
    QString descricao;
    QHash<QString, double> aliquotas;  // by column name; a missing one is 0
};

// The classification of that number; nothing when there is none. Throws StoreError.
std::optional<FiscalClassification> readClassification(store::Database& banco, int codigo);

// Writes it in one transaction: the row of its number (added again with that number when
// it no longer exists), or a new row the database numbers. The row's number. Throws
// StoreError; nothing is written then.
int writeClassification(store::Database& banco, const FiscalClassification& c);

}  // namespace catalogue
