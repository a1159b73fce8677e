#include "catalogue/registration/PriceRules.h"

#include "catalogue/registration/ProductEntry.h"
#include "catalogue/registration/SimilarCode.h"
#include "store/helpers/Dates.h"
#include "store/helpers/Decimal.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Margin.h"
#include "store/helpers/Text.h"
#include "store/sql/StoreError.h"

#include <initializer_list>

namespace catalogue {

namespace {

using store::Decimal;

Decimal numberOf(const QString& text)
{
    const std::optional<Decimal> value = Decimal::fromShown(text);
    if (!value)
        throw store::StoreError(QStringLiteral("'%1' não é um valor válido").arg(text.trimmed()));
    return *value;
}

QString quantity(const Decimal& value)
{
    return store::formataqtde(value.toDouble()).trimmed();
}

QString money(const Decimal& value)
{
    return store::formatavalor(value.toDouble()).trimmed();
}

void asQuantity(std::initializer_list<QString*> fields)
{
    for (QString* f : fields)
        *f = quantity(numberOf(*f));
}

void asMoney(std::initializer_list<QString*> fields)
{
    for (QString* f : fields)
        *f = money(numberOf(*f));
}

void emptyInvalidDates(ProductEntry& e)
{
    for (QString* d : {&e.dtcompra, &e.dtvenda})
        if (!store::datavalida(*d))
            d->clear();
}

// The cost or price as the product holds it: the stored value while the field shows it.
Decimal exact(const ProductForm& f, const QString& column)
{
    const Decimal shown = numberOf(f.*textField(column));
    const std::optional<double> stored = keptValue(f, column);
    return stored ? Decimal(*stored) : shown;
}

// Every number is read before any is written: a field holding no number changes nothing.
void checkNumbers(const ProductEntry& e)
{
    const ProductForm& f = e.form;
    for (const QString* t : {&f.custo, &f.venda, &f.minimo, &f.medio, &e.margem, &f.qtde, &f.pis, &f.Qtde_Trib,
                             &f.cofins, &f.comissao, &f.desconto, &f.ipi, &e.vlminimo, &f.vBCSTRet, &f.pST,
                             &f.vICMSSTRet})
        numberOf(*t);
}

}  // namespace

void leaveField(ProductEntry& e)
{
    checkNumbers(e);
    ProductForm& f = e.form;
    f.similar = similarPadded(f.similar);
    asQuantity({&f.custo, &f.venda, &f.minimo, &f.medio});
    const Decimal custo = exact(f, QStringLiteral("custo"));
    const Decimal venda = exact(f, QStringLiteral("venda"));
    // The margin the price was made from stays as it was while cost and price do.
    const int casas = shownDecimals(QStringLiteral("venda"));
    const bool mesmos = e.base && shownText(e.base->custo, f.custo, casas)
                        && shownText(e.base->venda, f.venda, casas) && numberOf(e.margem) == Decimal(e.base->margem);
    if (!mesmos) {
        e.margem = money(store::marginOver({.custo = custo, .venda = venda}));
        e.base = MarginBasis{numberOf(e.margem).toDouble(), custo.toDouble(), venda.toDouble()};
    }
    asQuantity({&f.qtde, &f.pis, &f.Qtde_Trib, &f.cofins});
    asMoney({&f.comissao, &f.desconto, &f.ipi});
    e.vlminimo = quantity(venda - venda.timesRatio(numberOf(f.desconto), 100));
    if (f.ref.isEmpty() && !f.codigo.isEmpty())
        f.ref = QStringLiteral("D_") + store::zeros(f.codigo.toLongLong(), 6);
    emptyInvalidDates(e);
    asMoney({&f.vBCSTRet, &f.pST, &f.vICMSSTRet});
}

void leaveCost(ProductEntry& e)
{
    checkNumbers(e);
    ProductForm& f = e.form;
    asQuantity({&f.custo, &e.margem, &f.venda});
    const Decimal custo = exact(f, QStringLiteral("custo"));
    const Decimal margem = numberOf(e.margem);
    if (custo > Decimal()) {
        // Only what was changed moves the price: a typed margin prices the cost by it; a new
        // cost alone keeps the margin the price had, unrounded; passing through, nothing.
        const bool margemMudou = !e.base || margem != Decimal(e.base->margem);
        const bool custoMudou = !e.base || !shownText(e.base->custo, f.custo, shownDecimals(QStringLiteral("custo")));
        std::optional<Decimal> venda;
        if (margemMudou || (custoMudou && e.base->custo <= 0))
            venda = store::salePriceWithMargin({.custo = custo, .margem = margem});
        else if (custoMudou)
            venda = custo.timesRatio(Decimal(e.base->venda), Decimal(e.base->custo));
        if (venda) {
            f.venda = quantity(*venda);
            e.base = MarginBasis{margem.toDouble(), custo.toDouble(), numberOf(f.venda).toDouble()};
        }
    } else {
        e.margem = quantity(Decimal());
    }
    asQuantity({&f.qtde, &f.minimo, &f.medio});
    asMoney({&f.desconto});
    asQuantity({&e.vlminimo});
    emptyInvalidDates(e);
}

void leaveMinimumPrice(ProductEntry& e)
{
    checkNumbers(e);
    ProductForm& f = e.form;
    asQuantity({&e.vlminimo});
    const Decimal minimo = numberOf(e.vlminimo);
    const Decimal venda = numberOf(f.venda);
    Decimal desconto;
    if (minimo > Decimal() && venda > Decimal())
        desconto = (venda - minimo).timesRatio(100, venda);
    f.desconto = money(desconto);
}

}  // namespace catalogue
