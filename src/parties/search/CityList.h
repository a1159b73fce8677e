#pragma once

#include "store/sql/Condition.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace parties::search {

// The rows of `cidades` the city search lists, by name: a caller's filter, narrowed by
// what the user types. Typed texts reach the engine as bound values.
class CityList {
public:
    explicit CityList(store::Database& banco) : banco_(banco) {}

    // The caller's filter (empty: none), kept under every search.
    void setBase(store::sql::Condition base);
    // The filter for a grid's query, its values bound ("1=1" without one).
    store::sql::Condition where() const;
    static QString orderBy() { return QStringLiteral("coalesce(cidade,''),id"); }

    // The search text changed. Empty: the caller's filter alone. Otherwise the first city
    // whose name begins with the text, or else the filter textsearch(text, cidade).
    std::optional<QString> busca(const QString& texto);
    // The city's row in the list; -1 when it is not listed.
    int linha(const QString& id) const;

    // The cities of exactly this name.
    static store::sql::Condition comNome(const QString& cidade);

private:
    store::Database& banco_;
    store::sql::Condition base_;
    store::sql::Condition filtro_;
};

}  // namespace parties::search
