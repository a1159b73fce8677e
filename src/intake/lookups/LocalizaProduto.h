#pragma once

#include "store/sql/Condition.h"

#include <QString>

namespace store {
class Database;
}

namespace intake {

// What a product look-up found: one product, several (to be chosen in the product search
// under `filtroprod`), a similarity group (to be chosen in the similar-products window),
// or nothing.
struct FoundProduct {
    enum class Kind { NotFound, Product, Several, Similar };
    Kind kind = Kind::NotFound;
    int codigo = 0;      // Product
    store::sql::Condition filtroprod;  // Several: the search window's extra filter
    QString similar;     // Similar: the group's code
};

// A product named by barcode, then reference; when `pesquisa`, then by free text; when
// `perguntaSimilar` and still nothing, the similarity group the text names (".12" → 000012).
FoundProduct localizaproduto(store::Database& banco, const QString& texto, bool perguntaSimilar, bool pesquisa);

// Free text anywhere in the references, description, brand, line or notes.
FoundProduct pesquisaproduto(store::Database& banco, const QString& texto);

// The product window's search: ".N" a similarity group, then barcode, reference, and the
// words of the product's search text.
FoundProduct buscaprodutotexto(store::Database& banco, const QString& texto);

// ".12" → "000012"; empty when the text does not begin with a dot.
QString typedSimilarGroup(const QString& texto);

}  // namespace intake
