#include "purchases/windows/PurchaseGrids.h"

#include "purchases/lists/PurchaseLists.h"
#include "purchases/posting/Baixar.h"
#include "store/sql/Flag.h"
#include "store/display/DisplayRules.h"
#include "ui/common/Colours.h"
#include "ui/common/PagedQueryModel.h"

#include <QSqlRecord>

namespace purchases::grids {

using ui::common::GridColumn;
using ui::common::PagedQueryModel;
namespace display = store::display;

namespace {

double valor(const QSqlRecord& r, const char* field)
{
    return display::number(r.value(QLatin1String(field)));
}

// The purchase's totals travel with each item row for the share columns.
QString percentual(const QSqlRecord& r, int)
{
    return display::percentOfPurchaseText(display::ItemValues::fromRecord(r), valor(r, "nf_total"));
}

QString despesas(const QSqlRecord& r, int)
{
    return display::costAdditionalExpenses(display::ItemValues::fromRecord(r), valor(r, "nf_total"),
                                            valor(r, "nf_despesas"));
}

// An open purchase's item whose posting will lower the product's shelf price is marked
// beside its price.
QString vendaMarcada(const QSqlRecord& r, int)
{
    const QString venda = display::displayText(QStringLiteral("compra1"), QStringLiteral("venda"),
                                               r.value(QStringLiteral("venda")))
                              .trimmed();
    const bool baixa = store::asBool(r.value(QStringLiteral("atualizarpreco")))
                       && lowerSalePrice(r.value(QStringLiteral("venda")), r.value(QStringLiteral("preco_cadastro")));
    return baixa ? QStringLiteral("▼ ") + venda : venda;
}

void setQuery(PagedQueryModel& model, const lists::ListQuery& query)
{
    model.setQuery(query.select, query.from, query.where, query.orderBy);
}

}  // namespace

PagedQueryModel* compras(store::Database& banco, QObject* parent)
{
    const QList<GridColumn> columns{
        {QStringLiteral("emissao"), QStringLiteral("Dt.Emissão"), 78},
        {QStringLiteral("documento"), QStringLiteral("Nf.Nro"), 62},
        {QStringLiteral("ICMS_VlNF"), QStringLiteral("Valor R$"), 84},
        {QStringLiteral("codigo"), QStringLiteral("Código"), 50},
        {QStringLiteral("nome"), QStringLiteral("Nome / Razão Social"), 260},
        {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia"), 170},
        {QStringLiteral("ie"), QStringLiteral("Insc.Estadual"), 118},
        {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), 138},
        {QStringLiteral("despesas_acessorias_compra"), QStringLiteral("Despesas"), 70},
        {QStringLiteral("valor_adicional"), QStringLiteral("Outros"), 70},
        {QStringLiteral("chave"), QStringLiteral("Chave da NFe"), 300},
        {QStringLiteral("data"), QStringLiteral("Data"), 78},
        {QStringLiteral("numero"), QString(), 50},
    };
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra"), columns, parent);
    setQuery(*m, lists::compras());
    return m;
}

PagedQueryModel* itens(store::Database& banco, QObject* parent, bool editado)
{
    QList<GridColumn> columns{
        {QStringLiteral("item_na_nf"), QStringLiteral("Ítem"), 38,
         [](const QSqlRecord&, int position) { return display::itemNaNf(position); }},
        {QStringLiteral("ref"), QStringLiteral("Referência"), 90},
        {QStringLiteral("descricao"), QStringLiteral("Descrição"), 250},
        {QStringLiteral("qtde"), QStringLiteral("Qtde"), 64},
        {QStringLiteral("custo"), QStringLiteral("Compra R$"), 76},
        {QStringLiteral("custoreal"), QStringLiteral("Custo R$"), 76},
        {QStringLiteral("margem"), QStringLiteral("Margem"), 60},
        {QStringLiteral("venda"), QStringLiteral("Venda"), 76},
        {QStringLiteral("total"), QStringLiteral("Total"), 82,
         [](const QSqlRecord& r, int) { return display::total(display::ItemValues::fromRecord(r)); }, true},
        {QStringLiteral("barra"), QStringLiteral("Cod.Barras"), 108},
        {QStringLiteral("barranfe"), QStringLiteral("Cod.Barras NFE"), 108},
        {QStringLiteral("refnfe"), QStringLiteral("Ref - NFe"), 84},
        {QStringLiteral("descricaonfe"), QStringLiteral("Descrição - NFe"), 250},
        {QStringLiteral("percentual_na_compra"), QStringLiteral("Despesas %"), 74, percentual, true},
        {QStringLiteral("custo_despesas_adicionais"), QStringLiteral("Despesas R$"), 78, despesas, true},
        {QStringLiteral("preco_cadastro"), QStringLiteral("Preço Cad R$"), 84},
        {QStringLiteral("calculo_custo"), QStringLiteral("Custo para o produto"), 124,
         [](const QSqlRecord& r, int) { return display::costCalculation(r.value(QStringLiteral("calcular_custo_medio"))); }},
        {QStringLiteral("codigo"), QStringLiteral("Código"), 56},
        {QStringLiteral("similar"), QStringLiteral("Cod.Similar"), 76},
        {QStringLiteral("editado"), QStringLiteral("Editado"), 52},
    };
    if (editado) {
        // Only an open purchase is still to post.
        for (GridColumn& c : columns)
            if (c.field == QLatin1String("venda"))
                c.texto = vendaMarcada;
    } else {
        columns.removeLast();
    }
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra1"), columns, parent);
    setQuery(*m, lists::itens(0));
    // Items not yet tied to a catalogue product stand out.
    m->rowBackground = [](const QSqlRecord& r) {
        return !r.isEmpty() && r.value(QStringLiteral("codigo")).isNull() ? ui::common::colours::azulCeu : QColor();
    };
    return m;
}

PagedQueryModel* parcelas(store::Database& banco, QObject* parent)
{
    const QList<GridColumn> columns{
        {QStringLiteral("dup"), QStringLiteral("Duplicata"), 110},
        {QStringLiteral("venc"), QStringLiteral("Vencimento"), 86},
        {QStringLiteral("valor"), QStringLiteral("Valor"), 90},
        {QStringLiteral("pgto"), QStringLiteral("Status"), 72,
         [](const QSqlRecord& r, int) { return display::pgto(r.value(QStringLiteral("pgto"))); }},
        {QStringLiteral("forma"), QStringLiteral("Forma / Moeda"), 170},
    };
    auto* m = new PagedQueryModel(banco, QStringLiteral("compra2"), columns, parent);
    setQuery(*m, lists::parcelas(0));
    return m;
}

void showItems(ui::common::PagedQueryModel& itens, int numero)
{
    itens.setWhere(lists::itensDa(numero));
    if (numero == 0)
        itens.clear();
    else
        itens.refresh();
}

}  // namespace purchases::grids
