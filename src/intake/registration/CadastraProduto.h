#pragma once

#include <QString>

namespace store {
struct Workspace;
}

namespace intake {

// Registers a purchase item as a new catalogue product made from its invoice data, and
// associates the item with it, in one transaction. Returns the new product's code.
// Throws store::StoreError when the item does not exist or the script fails.
int cadastraproduto(const store::Workspace& ws, int numero, int item);

// cadastraproduto for every item of the purchase without a product, first item first.
// Returns how many were registered.
int registerItemsWithoutProduct(const store::Workspace& ws, int numero);

// After an import: registerItemsWithoutProduct when the store's settings register products
// automatically (COMPRA_Cadastrar_Automatico); nothing otherwise.
void registerItemsWhenAutomatic(const store::Workspace& ws, int numero);

// The product's long description: barcode, code and description of the invoice, kept to
// what the store's code page holds, without separators that break exports.
QString longDescription(const QString& barranfe, const QString& refnfe, const QString& descricaonfe);

}  // namespace intake
