/*
 * Works out the adjustment window's derived values in an Ajuste, rounding money to two places and
 * quantities to three. fieldLeft and leaveSalePrice round what was typed and derive the effective
 * cost, margin or sale price, then call recalcula. recalcula sets the stock values, applies either
 * the kept margin or the sale-price floor, and the average cost when asked.
 */
#include "purchases/association/Ajuste.h"

#include "store/helpers/Margin.h"

namespace purchases {

namespace {

constexpr int cents = 2;

Decimal money(const Decimal& v)
{
    return v.rounded(cents);
}

Decimal quantity(const Decimal& v)
{
    return v.rounded(3);
}

void keptMargin(Ajuste& a)
{
    if (a.custoCadastro > 0) {
        // Example: registered cost 10 and price 15 with an item total of 12 price the item at 12 ×
        // 15 / 10 = 18.00.
        a.margem = store::marginOver({.custo = a.custoCadastro, .venda = a.precoCadastro}, cents);
        // The product's own ratio, not the margin rounded for showing.
        a.venda = a.total.timesRatio(a.precoCadastro, a.custoCadastro, cents);
    } else {
        a.venda = a.vendaDoItem;
        a.margem = store::marginOver({.custo = a.total, .venda = a.venda}, cents);
    }
}

void ownMargin(Ajuste& a)
{
    bool raised = false;
    // A zero sale price first falls back to the registered price, then the floor below still
    // applies.
    if (a.venda.isZero()) {
        a.venda = money(a.precoCadastro);
        raised = true;
    }
    // The sale price never stays below the effective cost.
    if (a.total > a.venda) {
        a.venda = a.total;
        raised = true;
    }
    if (raised || a.digitado(&Ajuste::venda))
        a.margem = store::marginOver({.custo = a.total, .venda = a.venda}, cents);
}

void averageCost(Ajuste& a)
{
    const Decimal units = a.estoque + a.qtde;
    if (units.isZero())
        return;  // nothing to average over: the effective cost stands
    // Weighted over old and new units: 10 in stock worth 100.00 plus 5 bought at 12.00 gives (100
    // + 60) / 15 = 10.67.
    a.novoCusto = (a.totalCustoEstoque + a.qtde * a.total).dividedBy(units, cents);
    a.novoCustoTotal = a.novoCusto.times(units, cents);
}

}  // namespace

void checkMargin(Ajuste& a)
{
    if (store::salePriceWithMargin({.custo = a.total, .margem = a.margem}, cents) != money(a.venda))
        a.margem = store::marginOver({.custo = a.total, .venda = a.venda}, cents);
}

void fieldLeft(Ajuste& a)
{
    bool custos = false;
    for (Decimal Ajuste::*v : {&Ajuste::custo, &Ajuste::frete, &Ajuste::seguro, &Ajuste::icmsst, &Ajuste::ipi,
                               &Ajuste::despesas, &Ajuste::desconto})
        if (a.digitado(v)) {
            a.*v = money(a.*v);
            custos = true;
        }
    if (custos)
        a.total = a.custo + a.frete + a.seguro + a.icmsst + a.ipi + a.despesas - a.desconto;
    if (a.digitado(&Ajuste::qtde))
        a.qtde = quantity(a.qtde);
    const bool margem = a.digitado(&Ajuste::margem);
    if (margem)
        a.margem = money(a.margem);
    if (custos || margem)
        a.venda = store::salePriceWithMargin({.custo = a.total, .margem = a.margem}, cents);
    // Runs even when nothing was typed; recalcula leaves the margin alone unless the price is
    // raised or typed.
    recalcula(a);
}

void leaveSalePrice(Ajuste& a)
{
    if (a.digitado(&Ajuste::venda)) {
        a.venda = money(a.venda);
        a.margem = store::marginOver({.custo = a.total, .venda = a.venda}, cents);
    }
    recalcula(a);
}

void recalcula(Ajuste& a)
{
    a.totalCustoEstoque = a.estoque.times(a.custoCadastro, cents);
    // novoCusto is the effective cost for every item and is replaced only when averageCost runs.
    a.novoCusto = a.total;
    a.novoCustoTotal = a.novoCusto.times(a.estoque + a.qtde, cents);
    if (a.mantermargem)
        keptMargin(a);
    else
        ownMargin(a);
    if (a.customedio)
        averageCost(a);
}

}  // namespace purchases
