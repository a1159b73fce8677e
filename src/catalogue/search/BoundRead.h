#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace store {
class Database;
}

namespace catalogue {

// A piece of SQL with the values bound at its "?" marks, in order.
struct Condition {
    QString sql;
    QVariantList valores;
};

// The rows of a read with its values bound, never spliced into the text: a description
// such as "SUCO 100%1L" or "D'AGUA" reaches the engine as it is. Throws StoreError with
// the engine's message.
QList<QSqlRecord> boundRows(store::Database& banco, const QString& sql, const QVariantList& valores);
bool boundExists(store::Database& banco, const QString& sql, const QVariantList& valores);

// The condition as SQL text, each "?" mark replaced by its value as an SQL literal (texts
// quoted by the one quoting helper), for a filter that must travel as text.
QString withLiterals(const Condition& condicao);

}  // namespace catalogue
