#pragma once

namespace store {
class Database;
}

namespace intake {

// Associates the item with the product whose barcode is the item's invoice barcode, when
// that is a valid GTIN and such a product is in the catalogue; the item takes the
// product's price and the margin over its effective cost. Returns whether it did.
bool associaporbarra(store::Database& banco, int numero, int item);

}  // namespace intake
