#pragma once

#include <QString>
#include <QVariantList>

namespace store::sql {

// A piece of SQL with the values bound at its "?" marks, in order: a description such as
// "SUCO 100%1L" or "D'AGUA" reaches the engine as it is.
struct Condition {
    QString sql;
    QVariantList valores;
};

// The condition as SQL text, each "?" mark replaced by its value as an SQL literal (texts
// quoted by the one quoting helper), for a filter that must travel as text.
QString withLiterals(const Condition& condicao);

}  // namespace store::sql
