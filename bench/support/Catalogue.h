#pragma once

#include "support/InvoiceBuilder.h"

namespace store {
class Database;
}

namespace bench {

// A catalogue of `count` products: product n has barcode gtin(n), ref "REF<n>" and
// ref4 "F<n>".
void generateCatalogue(store::Database& banco, int count);
QString gtin(int n);

// An invoice of `items` items spread over the catalogue: a quarter found by barcode, a
// quarter by ref, a quarter by ref4 and a quarter not at all.
testsupport::Invoice largeInvoice(int items, int catalogueSize);

}  // namespace bench
