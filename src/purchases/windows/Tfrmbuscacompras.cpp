/*
 * A row picker over the compra table listing express purchases filtered by supplier and document,
 * with a second grid below showing the items, from compra1, of the highlighted purchase. The item
 * grid follows the current row: each currentRowChanged reruns the item query with that purchase's
 * numero, or empties the grid when there is no row. escolhe returns the picked row's numero or
 * nothing.
 */
#include "purchases/windows/Tfrmbuscacompras.h"

#include "purchases/express/ExpressLists.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WithName.h"

#include <QLabel>
#include <QVBoxLayout>

namespace purchases {

using ui::common::GridColumn;

namespace {

QList<GridColumn> colunasCompras()
{
    return {{QStringLiteral("documento"), QStringLiteral("Documento"), 80},
            {QStringLiteral("emissao"), QStringLiteral("Dt.Emissão"), 78},
            {QStringLiteral("ICMS_VlNF"), QStringLiteral("Valor da NFe R$"), 90},
            {QStringLiteral("codigo"), QStringLiteral("Código"), 50},
            {.field = QStringLiteral("nome"), .title = QStringLiteral("Nome do Fornecedor"), .stretch = true}};
}

QList<GridColumn> colunasItens()
{
    return {{QStringLiteral("ref"), QStringLiteral("Referência"), 90},
            {.field = QStringLiteral("descricao"), .title = QStringLiteral("Descrição"), .stretch = true},
            {QStringLiteral("un"), QStringLiteral("UN"), 35},
            {QStringLiteral("classe"), QStringLiteral("Marca / Fabricante"), 110},
            {QStringLiteral("qtde"), QStringLiteral("Qtde"), 70},
            {QStringLiteral("custo"), QStringLiteral("Custo R$"), 80},
            {QStringLiteral("margem"), QStringLiteral("Margem %"), 70},
            {QStringLiteral("venda"), QStringLiteral("Venda R$"), 80}};
}

// Applies all four clauses of a ListQuery to a model at once.
void setQuery(ui::common::PagedQueryModel& model, const lists::ListQuery& q)
{
    model.setQuery(q.select, q.from, q.where, q.orderBy);
}

}  // namespace

Tfrmbuscacompras::Tfrmbuscacompras(store::Database& banco, int fornecedor, const QString& documento, QWidget* parent)
    : RowPicker(banco, QStringLiteral("Pesquisa compras"), QStringLiteral("compra"), colunasCompras(),
                QStringLiteral("ESC - Voltar"), parent),
      itens_(new ui::common::PagedQueryModel(banco, QStringLiteral("compra1"), colunasItens(), this))
{
    setQuery(*model(), express::expressPurchases());
    // The where clause is then set to the supplier and document filter.
    model()->setWhere(express::expressFilter(fornecedor, documento));
    // The item model gets its full query up front, for purchase 0; showItems later changes only
    // the where clause.
    setQuery(*itens_, express::itemsOfSelected(0));
    auto* itens = ui::common::withName(new ui::common::DataGrid, "dbgriditens");
    itens->setRowSource(itens_);
    itens->setFocusPolicy(Qt::NoFocus);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(0, ui::common::heading(QStringLiteral("Seleção de compra expressa")));
    // Index 2 places the item grid after the heading just inserted at 0 and the layout's original
    // first item, with stretch 1 so it takes spare height.
    layout->insertWidget(2, itens, 1);
    resize(760, 520);
    connect(grid(), &ui::common::DataGrid::currentRowChanged, this, &Tfrmbuscacompras::showItems);
}

void Tfrmbuscacompras::showItems(int row)
{
    const QSqlRecord compra = model()->record(row);
    ui::common::guarded(this, [&] {
        // An empty record, when no row is current, clears the items instead of querying purchase
        // 0.
        if (compra.isEmpty()) {
            itens_->clear();
            return;
        }
        itens_->setWhere(express::itemsOfSelected(compra.value(QStringLiteral("numero")).toInt()).where);
        itens_->refresh();
    });
}

std::optional<int> Tfrmbuscacompras::escolhe()
{
    const QSqlRecord compra = pickRow();
    // A cancelled pick gives an empty record; a row with a null numero is also reported as no
    // choice rather than as 0.
    if (compra.isEmpty() || compra.value(QStringLiteral("numero")).isNull())
        return std::nullopt;
    return compra.value(QStringLiteral("numero")).toInt();
}

}  // namespace purchases
