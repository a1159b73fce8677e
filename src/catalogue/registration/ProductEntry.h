#pragma once

#include "catalogue/registration/ProductForm.h"
#include "store/files/DataFiles.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// The margin as last worked out and the cost and price it came from, unrounded: the price
// is worked out again only when the cost or the margin is changed, never from the margin
// rounded for showing.
struct MarginBasis {
    double margem = 0;
    double custo = 0;
    double venda = 0;
};

// What the registration window shows: the product's stored values and those it only
// shows (the margin, the lowest price allowed, the last purchase and sale dates).
struct ProductEntry {
    ProductForm form;
    QString margem, vlminimo, dtcompra, dtvenda;
    std::optional<MarginBasis> base;
};

// The window as it opens for a new product: the numbers at zero, everything else empty.
ProductEntry emptyEntry();

// The stored product, its notes from their file; nothing when there is no such product.
std::optional<ProductEntry> readEntry(store::Database& banco, const store::files::FileAccess& acesso,
                                       int codigo);

// A new product copied from a stored one: what identifies it, its group, complements,
// tax codes, dates and origin stay empty; its notes come from the product's `aplicacao`.
std::optional<ProductEntry> readClone(store::Database& banco, int codigo);

// "&Clonar com similar": the same product as a new one in the same similar group, without
// code, barcode, reference, brand or stock.
void clonarComSimilar(ProductEntry& e);

// The description is missing, or the shelf life of a product sold by weight; the message
// and the field (column name) to go back to.
struct MissingValue {
    QString mensagem;
    QString campo;
};
std::optional<MissingValue> faltando(const ProductForm& f);

}  // namespace catalogue
