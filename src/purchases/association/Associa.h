#pragma once

#include "store/helpers/Decimal.h"

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases {

// The item's margin and sale price taken from the product's registered margin
// (Compra_Atualizar_Preco_Pela_Venda): the product's margin over its cost, and the item's
// unit cost marked up by it. Without a registered cost there is no margin: 0, and the
// unit cost as the price.
struct PriceFromSale {
    store::Decimal margem;
    store::Decimal venda;
};
PriceFromSale priceFromSale(const store::Decimal& custoCadastro, const store::Decimal& precoCadastro,
                              const store::Decimal& custoDoItem);

// Where the supplier's item code goes: the first empty of ref4, ref3, ref2; empty when
// all three are taken.
QString fieldForSupplierCode(const QString& ref4, const QString& ref3, const QString& ref2);

// What the product search shows of the item being matched ("Produto da compra").
struct InvoiceLine {
    QString ref;
    QString barra;
    QString descricao;
    QString un;
    double custo = 0;  // effective unit cost
};
std::optional<InvoiceLine> invoiceLine(store::Database& banco, int numero, int item);

// "F7 - Associar" once the product is chosen: the item points to the product, and the
// supplier's code is kept in the product, in one transaction. Throws store::StoreError.
void associa(store::Database& banco, int numero, int item, int codigo);

// "F3 - Desassociar": the item loses its product; the product keeps its codes.
void desassocia(store::Database& banco, int numero, int item);

}  // namespace purchases
