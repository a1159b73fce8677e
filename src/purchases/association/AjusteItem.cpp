/*
 * Moves a purchase item between the compra1 and produtos tables and the Ajuste the adjustment
 * window edits. prepareAdjustment first makes sure the item has a product, matching it by barcode
 * or registering a new one, and marks the item edited. loadAdjustment reads the item and its
 * non-deleted product into an Ajuste and runs checkMargin and then recalcula, so the window opens
 * on computed values. saveAdjustment writes the edited values back in one transaction;
 * productAvailable and refreshItemFromProduct surround opening the product's own window and take
 * its price afterwards.
 */
#include "purchases/association/AjusteItem.h"

#include "intake/lookups/AssociaPorBarra.h"
#include "intake/registration/CadastraProduto.h"
#include "purchases/common/ShownValue.h"
#include "store/Prompts.h"
#include "store/display/DisplayRules.h"
#include "store/helpers/Margin.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "store/sql/Flag.h"
#include "store/sql/Statement.h"

#include <QSqlQuery>

namespace purchases {

namespace {

store::sql::Statement itemCondition(int numero, int item)
{
    return {QStringLiteral("numero=? and item=?"), {numero, item}};
}

// As stored: the window shows it rounded, and saving an unchanged item writes it back whole.
Decimal stored(const QSqlRecord& r, const char* field)
{
    return Decimal::fromSql(r.value(QLatin1String(field)));
}

bool flag(const QSqlRecord& r, const char* field)
{
    return store::asBool(r.value(QLatin1String(field)));
}

// Only the first row is used; an empty result gives nullopt.
std::optional<QSqlRecord> firstRow(store::Database& banco, const store::sql::Statement& sql)
{
    QSqlQuery q = banco.exec(sql);
    if (!banco.next(q))
        return std::nullopt;
    return q.record();
}

bool hasProduct(store::Database& banco, int numero, int item)
{
    // True only when the item row exists and already points to a product.
    return banco.exists(QStringLiteral("select 1 from compra1 where codigo is not null and ") + itemCondition(numero, item));
}

Ajuste fromRows(const QSqlRecord& i, const QSqlRecord& p)
{
    Ajuste a;
    a.custo = stored(i, "custo");
    a.frete = stored(i, "VL_Frete");
    a.seguro = stored(i, "VL_Seguro");
    a.icmsst = stored(i, "ICMS_VL_ICMSST");
    a.ipi = stored(i, "IPI_valor");
    a.despesas = stored(i, "VL_Despesas");
    a.desconto = stored(i, "VL_Desconto");
    a.qtde = stored(i, "qtde");
    a.total = stored(i, "custoreal");
    // vendaDoItem keeps the stored price for keptMargin's fallback without a registered cost, even
    // after venda is changed.
    a.venda = a.vendaDoItem = stored(i, "venda");
    a.margem = stored(i, "margem");
    a.atualizarCusto = flag(i, "atualizarcusto");
    a.atualizarVenda = flag(i, "atualizarpreco");
    a.customedio = flag(i, "calcular_custo_medio");
    a.mantermargem = flag(i, "Usar_Margem_do_Cadastro");

    a.custoCadastro = stored(p, "custo");
    a.estoque = stored(p, "qtde");
    // Unlike the other fields, the registered price is passed through displayedValue with its
    // table and column names instead of being read whole.
    a.precoCadastro =
        displayedValue(QStringLiteral("produtos"), QStringLiteral("venda"), p.value(QStringLiteral("venda")));
    a.margemCadastro = store::marginOver({.custo = a.custoCadastro, .venda = a.precoCadastro}, 2);
    return a;
}

}  // namespace

bool prepareAdjustment(const store::Workspace& ws, store::Prompts& prompts, int numero, int item)
{
    store::Database& banco = ws.banco;
    // The barcode lookup runs only for an item without product, and the user is asked only when
    // that lookup also fails.
    if (!hasProduct(banco, numero, item) && !intake::associaporbarra(banco, numero, item)
        && prompts.askAfterBeep(perguntaCadastrarAutomaticamente))
        intake::cadastraproduto(ws, numero, item);
    if (!hasProduct(banco, numero, item))
        return false;
    // Written before the window opens and outside a transaction, so the item stays marked edited
    // even if the user never saves.
    banco.exec(store::sql::Update(QStringLiteral("compra1"))
                   .flag(QStringLiteral("editado"), true)
                   .where(itemCondition(numero, item))
                   .statement());
    return true;
}

std::optional<ItemAdjustment> loadAdjustment(store::Database& banco, int numero, int item)
{
    const auto i = firstRow(banco, QStringLiteral("select * from compra1 where ") + itemCondition(numero, item));
    // An item row whose codigo is null counts as no adjustment.
    if (!i || i->value(QStringLiteral("codigo")).isNull())
        return std::nullopt;
    const auto p = firstRow(banco, {QStringLiteral("select * from produtos where apagado is not true and codigo=?"),
                                    {i->value(QStringLiteral("codigo")).toInt()}});
    if (!p)
        return std::nullopt;
    ItemAdjustment out{fromRows(*i, *p), *i, *p};
    // The margin must agree with the stored price before recalcula derives values from it.
    checkMargin(out.valores);
    recalcula(out.valores);
    return out;
}

void saveAdjustment(store::Database& banco, int numero, int item, const Ajuste& a)
{
    // Each value is written as it stands in the Ajuste, so fields the user did not type go back
    // unrounded.
    const store::sql::Statement sql = store::sql::Update(QStringLiteral("compra1"))
                            .number(QStringLiteral("qtde"), a.qtde.toDouble())
                            .number(QStringLiteral("custo"), a.custo.toDouble())
                            .number(QStringLiteral("VL_Frete"), a.frete.toDouble())
                            .number(QStringLiteral("VL_Seguro"), a.seguro.toDouble())
                            .number(QStringLiteral("VL_Desconto"), a.desconto.toDouble())
                            .number(QStringLiteral("IPI_valor"), a.ipi.toDouble())
                            .number(QStringLiteral("ICMS_VL_ICMSST"), a.icmsst.toDouble())
                            .number(QStringLiteral("VL_Despesas"), a.despesas.toDouble())
                            .number(QStringLiteral("custoreal"), a.total.toDouble())
                            .number(QStringLiteral("margem"), a.margem.toDouble())
                            .number(QStringLiteral("venda"), a.venda.toDouble())
                            .flag(QStringLiteral("calcular_custo_medio"), a.customedio)
                            .flag(QStringLiteral("atualizarcusto"), a.atualizarCusto)
                            .flag(QStringLiteral("atualizarpreco"), a.atualizarVenda)
                            .flag(QStringLiteral("Usar_Margem_do_Cadastro"), a.mantermargem)
                            .where(itemCondition(numero, item))
                            .statement();
    banco.transaction([&] { banco.exec(sql); });
}

bool productAvailable(store::Database& banco, int codigo)
{
    return banco.exists(QStringLiteral("select codigo from produtos where apagado is not true and codigo=?"), {codigo});
}

bool refreshItemFromProduct(store::Database& banco, int numero, int item, int codigo)
{
    const QVariant venda = banco.scalar(QStringLiteral("select venda from produtos where codigo=?"), {codigo});
    // An invalid value means no product row matched; this read does not check apagado.
    if (!venda.isValid())
        return false;
    banco.transaction([&] {
        // Only the product code and the item's venda change; costs and margin stay as they were.
        banco.exec(store::sql::Update(QStringLiteral("compra1"))
                       .integer(QStringLiteral("codigo"), codigo)
                       .number(QStringLiteral("venda"), store::display::number(venda))
                       .where(itemCondition(numero, item))
                       .statement());
    });
    return true;
}

}  // namespace purchases
