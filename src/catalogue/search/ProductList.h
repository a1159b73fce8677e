#pragma once

#include "catalogue/search/WordWalk.h"
#include "store/sql/Condition.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

using store::sql::Condition;

// Where a row stands in description order (no description counts as empty): rows are read by key, a page at a time, so a
// list over any number of products never reads more than the rows it shows.
struct ProductKey {
    QString descricao;
    int codigo = 0;
};

ProductKey keyOf(const QSqlRecord& row);

// The rows of `produtos` the search window lists, in description order, under a filter.
// The filter starts with "apagado is not true": every product not deleted is listed, those
// without a description first.
class ProductList {
public:
    ProductList(store::Database& banco, QString colunas);

    // The caller's extra filter, kept while the search text is empty.
    void setFiltroprod(const Condition& filtroprod) { filtroprod_ = filtroprod; }
    const Condition& filtroprod() const { return filtroprod_; }

    // The filter with no search text, and the filter of a typed text's word pattern (the
    // pattern a bound value).
    Condition baseFilter() const;
    Condition textFilter(const QString& padrao) const;
    // The current filter.
    const Condition& filtro() const { return filtro_; }
    void setFiltro(const Condition& filtro);

    // The search text changed. Empty: back to the base filter. Otherwise, when a listed
    // product's description begins with the text (letter case counts), its key and the
    // filter stays; else the filter becomes the text's word pattern and nothing is returned.
    std::optional<ProductKey> search(const QString& texto);

    // The first row whose description begins with the text, under the current filter.
    std::optional<ProductKey> firstBeginningWith(const QString& texto) const;

    // Up to `limite` rows after the key (from the start without one), or before it,
    // nearest first.
    QList<QSqlRecord> pageAfter(const std::optional<ProductKey>& chave, int limite) const;
    QList<QSqlRecord> pageBefore(const ProductKey& chave, int limite) const;
    // Rows from the key on (the key's row first).
    QList<QSqlRecord> pageFrom(const ProductKey& chave, int limite) const;

    // The product is listed under the current filter.
    bool lists(int codigo) const;
    // Product `codigo`'s place in the list, when the filter lists it.
    std::optional<ProductKey> keyOfCode(int codigo) const;

private:
    QList<QSqlRecord> rows(const Condition& condition, const QString& order, int limite) const;
    QList<QSqlRecord> rowsUnder(const Condition& filtro, const Condition& condition, const QString& order,
                                int limite) const;
    // A page under a typed text, its candidates read through the word table from `desde`.
    QList<QSqlRecord> wordPage(const Condition& condition, const QString& desde, bool descendo, int limite) const;

    store::Database& banco_;
    QString colunas_;
    Condition filtroprod_;
    Condition filtro_;
    bool comIndice_ = false;
    bool temPalavras_ = false;
    // While a typed text filters the list: the filter with textsearch() alone, which a row
    // at hand answers without the engine's index, and the walk over the text's words.
    Condition filtroDireto_;
    std::optional<WordWalk> palavras_;
};

}  // namespace catalogue
