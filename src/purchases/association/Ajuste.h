#pragma once

#include "store/helpers/Decimal.h"

namespace purchases {

using store::Decimal;

// The adjustment window's values as they show: money rounded to two decimals, the
// quantities to three.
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

    // Margin and sale price follow the product's margin and cannot be typed.
    bool margemSomenteLeitura() const { return mantermargem; }
};

// (price − cost) / cost × 100, shown; 0 when there is no cost to divide by.
Decimal margemSobre(const Decimal& preco, const Decimal& custo);

// Leaving any editable field but the sale price: the costs, the effective cost, the sale
// price from the margin, then `recalcula`.
void saiCampo(Ajuste& a);
// Leaving the sale price: the margin from it, then `recalcula`.
void saiVenda(Ajuste& a);
// The stock values, the kept margin or the sale-price floor, and the average cost.
void recalcula(Ajuste& a);

}  // namespace purchases
