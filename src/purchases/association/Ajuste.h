#pragma once

#include "store/helpers/Decimal.h"

#include <algorithm>
#include <vector>

namespace purchases {

using store::Decimal;

// The adjustment window's values, held as stored; each field shows its value rounded (money
// to two decimals, quantities to three). A value moves only when the user typed it or typed
// what it is worked out from.
struct Ajuste {
    // The item's costs, all per unit.
    Decimal custo;
    Decimal frete;
    Decimal seguro;
    Decimal icmsst;
    Decimal ipi;
    Decimal despesas;
    Decimal desconto;
    Decimal total;  // effective unit cost
    Decimal qtde;
    Decimal margem;
    Decimal venda;
    Decimal vendaDoItem;  // the item's stored sale price, for a kept margin without registered cost

    // The product as registered.
    Decimal estoque;
    Decimal custoCadastro;
    Decimal precoCadastro;
    Decimal margemCadastro;

    // Computed for display only.
    Decimal totalCustoEstoque;
    Decimal novoCusto;
    Decimal novoCustoTotal;

    bool customedio = false;       // "F2 - Fazer custo médio"
    bool mantermargem = false;     // "F3 - Manter a margem do cadastro de produtos"
    bool atualizarCusto = false;   // "F5 - Alterar o custo no cadastro de produtos"
    bool atualizarVenda = false;   // "F6 - Alterar o valor de venda  no cadastro de produtos"

    // The values typed since the fields were last shown.
    std::vector<Decimal Ajuste::*> digitados;
    bool digitado(Decimal Ajuste::*valor) const
    {
        return std::find(digitados.begin(), digitados.end(), valor) != digitados.end();
    }

    // Margin and sale price follow the product's margin and cannot be typed.
    bool marginReadOnly() const { return mantermargem; }
};

// On opening: a stored margin that does not price the effective cost to the stored price
// (the price came from the product meanwhile) is worked out from the price; one that does,
// a typed one, stays as it is.
void checkMargin(Ajuste& a);
// Leaving any editable field but the sale price: typed costs make the effective cost, and
// it or a typed margin the sale price; then `recalcula`. Nothing typed, nothing moves.
void fieldLeft(Ajuste& a);
// Leaving the sale price: a typed price makes the margin; then `recalcula`.
void leaveSalePrice(Ajuste& a);
// The stock values, the kept margin or the sale-price floor, and the average cost. The
// margin is worked out again only from a price typed or raised to its floor.
void recalcula(Ajuste& a);

}  // namespace purchases
