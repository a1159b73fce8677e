#pragma once

#include <QString>

namespace store {
class Database;
}

namespace bench {

// A catalogue of `count` products with shop-like descriptions ("PARAFUSO SEXTAVADO ACO
// 1/4 GERDAU"): a few dozen kinds, materials, sizes and brands combined, so a word matches
// a realistic share of the rows. The search text `produto` is kept as the product window
// keeps it: barcode, reference, description and brand, separators as blanks.
void generateSearchCatalogue(store::Database& banco, int count);

}  // namespace bench
