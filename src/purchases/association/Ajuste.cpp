#include "purchases/association/Ajuste.h"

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

// cost + cost × margin / 100, rounded once.
Decimal precoComMargem(const Decimal& custo, const Decimal& margem)
{
    return custo.timesRatio(100 + margem, 100, cents);
}

void keptMargin(Ajuste& a)
{
    if (a.custoCadastro > 0) {
        a.margem = margemSobre(a.precoCadastro, a.custoCadastro);
        // The product's own ratio, not the margin rounded for showing.
        a.venda = a.total.timesRatio(a.precoCadastro, a.custoCadastro, cents);
    } else {
        a.venda = a.vendaDoItem;
        a.margem = margemSobre(a.venda, a.total);
    }
}

void ownMargin(Ajuste& a)
{
    bool raised = false;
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
        a.margem = margemSobre(a.venda, a.total);
}

void averageCost(Ajuste& a)
{
    const Decimal units = a.estoque + a.qtde;
    if (units.isZero())
        return;  // nothing to average over: the effective cost stands
    a.novoCusto = (a.totalCustoEstoque + a.qtde * a.total).dividedBy(units, cents);
    a.novoCustoTotal = a.novoCusto.times(units, cents);
}

}  // namespace

Decimal margemSobre(const Decimal& preco, const Decimal& custo)
{
    return custo > 0 ? (preco - custo).timesRatio(100, custo, cents) : Decimal();
}

void confereMargem(Ajuste& a)
{
    if (precoComMargem(a.total, a.margem) != money(a.venda))
        a.margem = margemSobre(a.venda, a.total);
}

void saiCampo(Ajuste& a)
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
        a.venda = precoComMargem(a.total, a.margem);
    recalcula(a);
}

void saiVenda(Ajuste& a)
{
    if (a.digitado(&Ajuste::venda)) {
        a.venda = money(a.venda);
        a.margem = margemSobre(a.venda, a.total);
    }
    recalcula(a);
}

void recalcula(Ajuste& a)
{
    a.totalCustoEstoque = a.estoque.times(a.custoCadastro, cents);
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
