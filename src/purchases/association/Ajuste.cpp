#include "purchases/association/Ajuste.h"

#include "store/helpers/Formatting.h"

namespace purchases {

namespace {

double money(double v)
{
    return store::arredondaAbnt(v, 2);
}

double quantity(double v)
{
    return store::arredondaAbnt(v, 3);
}

void keptMargin(Ajuste& a)
{
    if (a.custoCadastro > 0) {
        a.margem = margemSobre(a.precoCadastro, a.custoCadastro);
        a.venda = money(a.total + a.total * a.margem / 100);
    } else {
        a.venda = money(a.vendaDoItem);
        a.margem = margemSobre(a.venda, a.total);
    }
}

void ownMargin(Ajuste& a)
{
    if (a.venda == 0)
        a.venda = money(a.precoCadastro);
    // The sale price never stays below the effective cost.
    if (a.total > a.venda)
        a.venda = a.total;
    a.margem = margemSobre(a.venda, a.total);
}

void averageCost(Ajuste& a)
{
    const double units = a.estoque + a.qtde;
    if (units == 0)
        return;  // nothing to average over: the effective cost stands
    a.novoCusto = money((a.totalCustoEstoque + a.qtde * a.total) / units);
    a.novoCustoTotal = money(a.novoCusto * units);
}

}  // namespace

double margemSobre(double preco, double custo)
{
    return custo > 0 ? money((preco - custo) / custo * 100) : 0;
}

void saiCampo(Ajuste& a)
{
    for (double* v : {&a.custo, &a.frete, &a.seguro, &a.icmsst, &a.ipi, &a.despesas, &a.desconto})
        *v = money(*v);
    a.total = money(a.custo + a.frete + a.seguro + a.icmsst + a.ipi + a.despesas - a.desconto);
    a.qtde = quantity(a.qtde);
    a.margem = money(a.margem);
    a.venda = money(a.total + a.total * a.margem / 100);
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
    a.totalCustoEstoque = money(a.estoque * a.custoCadastro);
    a.novoCusto = a.total;
    a.novoCustoTotal = money(a.novoCusto * (a.estoque + a.qtde));
    if (a.mantermargem)
        keptMargin(a);
    else
        ownMargin(a);
    if (a.customedio)
        averageCost(a);
}

}  // namespace purchases
