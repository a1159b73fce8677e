#pragma once

#include "store/sql/Condition.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace parties::search {

// "Ordenação": "F7 - Código", "F8 - Nome", "F9 - CPF / CNPJ".
enum class Ordem { Codigo, Nome, Cnpj };

// The rows of `cliente` the party search lists: a filter (none at first) and an order.
// Every typed text reaches the engine as a bound value.
class PartyList {
public:
    explicit PartyList(store::Database& banco) : banco_(banco) {}

    Ordem ordem() const { return ordem_; }
    void setOrdem(Ordem ordem) { ordem_ = ordem; }
    // The order as SQL; the code breaks ties, so every row has one place.
    QString orderBy() const;

    const store::sql::Condition& filtro() const { return filtro_; }
    void setFiltro(store::sql::Condition filtro) { filtro_ = std::move(filtro); }
    // A caller's filter (program SQL text, empty for none).
    void setFiltro(const QString& filtro) { filtro_ = {filtro, {}}; }
    void desfiltra() { filtro_ = {}; }
    // The filter for a grid's query, its values bound ("1=1" without one).
    store::sql::Condition where() const;

    // The search text changed. Empty: no filter. Otherwise, when a party's name begins with
    // the text, no filter and that party's code; else the filter of the text's word pattern
    // over the name, trade name, city, district, contact, reference and street.
    std::optional<int> busca(const QString& texto);

    // The first party, by name, whose name begins with the text.
    std::optional<int> firstStartingWith(const QString& texto) const;
    // The party's row in the list under its filter and order; -1 when it is not listed.
    int linha(int codigo) const;

    // These columns of every listed row, in the list's order. Throws StoreError.
    QList<QSqlRecord> rows(const QString& colunas) const;

    // The word-pattern filter of a typed text, as the search builds it.
    static store::sql::Condition textFilter(const QString& texto);
    // The parties whose name begins with the text (not empty).
    static store::sql::Condition filterStart(const QString& texto);

private:
    store::Database& banco_;
    Ordem ordem_ = Ordem::Nome;
    store::sql::Condition filtro_;
};

}  // namespace parties::search
