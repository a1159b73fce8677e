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
        a.venda = precoComMargem(a.total, a.margem);
    } else {
        a.venda = money(a.vendaDoItem);
        a.margem = margemSobre(a.venda, a.total);
    }
}

void ownMargin(Ajuste& a)
{
    if (a.venda.isZero())
        a.venda = money(a.precoCadastro);
    // The sale price never stays below the effective cost.
    if (a.total > a.venda)
        a.venda = a.total;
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

void saiCampo(Ajuste& a)
{
    for (Decimal* v : {&a.custo, &a.frete, &a.seguro, &a.icmsst, &a.ipi, &a.despesas, &a.desconto})
        *v = money(*v);
    a.total = money(a.custo + a.frete + a.seguro + a.icmsst + a.ipi + a.despesas - a.desconto);
    a.qtde = quantity(a.qtde);
    a.margem = money(a.margem);
    a.venda = precoComMargem(a.total, a.margem);
    recalcula(a);
}

void saiVenda(Ajuste& a)
{
    a.venda = money(a.venda);
    a.margem = margemSobre(a.venda, a.total);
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
