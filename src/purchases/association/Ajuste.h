#pragma once

namespace purchases {

// The adjustment window's values as they show: money rounded to two decimals, the
// quantities to three (what reading a field's text gives back).
struct Ajuste {
    // The item's costs, all per unit.
    double custo = 0, frete = 0, seguro = 0, icmsst = 0, ipi = 0, despesas = 0, desconto = 0;
    double total = 0;  // effective unit cost
    double qtde = 0;
    double margem = 0, venda = 0;
    double vendaDoItem = 0;  // the item's stored sale price, for a kept margin without registered cost

    // The product as registered.
    double estoque = 0, custoCadastro = 0, precoCadastro = 0, margemCadastro = 0;

    // Computed for display only.
    double totalCustoEstoque = 0, novoCusto = 0, novoCustoTotal = 0;

    bool customedio = false;       // "F2 - Fazer custo médio"
    bool mantermargem = false;     // "F3 - Manter a margem do cadastro de produtos"
    bool atualizarCusto = false;   // "F5 - Alterar o custo no cadastro de produtos"
    bool atualizarVenda = false;   // "F6 - Alterar o valor de venda  no cadastro de produtos"

    // Margin and sale price follow the product's margin and cannot be typed.
    bool margemSomenteLeitura() const { return mantermargem; }
};

// (price − cost) / cost × 100, shown; 0 when there is no cost to divide by.
double margemSobre(double preco, double custo);

// Leaving any editable field but the sale price: the costs, the effective cost, the sale
// price from the margin, then `recalcula`.
void saiCampo(Ajuste& a);
// Leaving the sale price: the margin from it, then `recalcula`.
void saiVenda(Ajuste& a);
// The stock values, the kept margin or the sale-price floor, and the average cost.
void recalcula(Ajuste& a);

}  // namespace purchases
