#pragma once

#include <QString>

namespace purchases::lists {

// A list's read in program SQL text, no typed values inside: its fields, the tables they
// come from, its condition and its order. A grid reads it a page at a time.
struct ListQuery {
    QString select;
    QString from;
    QString where;
    QString orderBy;

    // The whole list in one statement.
    QString sql() const;
};

}  // namespace purchases::lists
