#pragma once

#include "support/InvoiceBuilder.h"

namespace store {
class Tdm;
}

namespace testsupport {

// Imports the invoice into a new open purchase and returns its number (0 when refused).
int importPurchase(store::Tdm& dm, const Invoice& invoice);

// A product with the given stock; its other columns empty.
void addProduct(store::Tdm& dm, int codigo, double qtde);

// Associates item `item` of the purchase with the product.
void associate(store::Tdm& dm, int numero, int item, int produto);

// The numeric column of one row, as a double.
double numberOf(store::Tdm& dm, const QString& sql);

}  // namespace testsupport
