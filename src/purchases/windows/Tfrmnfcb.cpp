/*
 * Shows one posted purchase read-only: a header grid of its fields, a tabbed area with its item
 * lines and its installments, and its note. The constructor reads the purchase record once and
 * hands it to cabecalho for the header and to paginas for the tabs. Both tab grids come from
 * grade, which builds a paged query model over the session's database and routes Escape on the
 * grid to the dialog's reject. Nothing on this window writes back to the database.
 */
#include "purchases/windows/Tfrmnfcb.h"

#include "purchases/billing/BilledPayables.h"
#include "purchases/lists/PostedPurchases.h"
#include "purchases/lists/PurchaseLists.h"
#include "purchases/notes/PurchaseNote.h"
#include "store/helpers/Dates.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/GridColumn.h"
#include "ui/common/KeyButton.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WithName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace purchases {

namespace {

using ui::common::GridColumn;

// The header's fields: column and caption, in reading order.
const QList<std::pair<const char*, const char*>> campos{
    {"numero", "Número"},           {"codigo", "Código"},           {"nome", "Nome do Fornecedor"},
    {"documento", "Documento"},     {"emissao", "Dt.Emissão"},      {"data", "Dt.Recto."},
    {"ICMS_VlProd", "Vl. Produtos"}, {"ICMS_VlFrete", "Frete R$"},    {"ICMS_VlSeguro", "Seguro R$"},
    {"ICMS_VST", "ICMS ST R$"},     {"ICMS_VlDesconto", "Desconto R$"}, {"ICMS_VlNF", "Valor NF R$"},
    {"ICMS_VlIPI", "IPI R$"},       {"chave", "CHAVE da NF-e"}};

// Columns of the items tab; the last column, "similar", is shown without a caption.
const QList<GridColumn> colunasItens{
    {QStringLiteral("ref"), QStringLiteral("Referência"), 90},
    {QStringLiteral("descricao"), QStringLiteral("Descrição"), 250},
    {QStringLiteral("un"), QStringLiteral("UN"), 30},
    {QStringLiteral("qtde"), QStringLiteral("Qtde"), 64},
    {QStringLiteral("custoreal"), QStringLiteral("Custo R$"), 76},
    {QStringLiteral("margem"), QStringLiteral("Margem %"), 60},
    {QStringLiteral("venda"), QStringLiteral("Vl. Venda R$"), 80},
    {QStringLiteral("custo"), QStringLiteral("Preço R$"), 76},
    {QStringLiteral("VL_Frete"), QStringLiteral("Frete R$"), 70},
    {QStringLiteral("VL_Seguro"), QStringLiteral("Seguro R$"), 70},
    {QStringLiteral("VL_Desconto"), QStringLiteral("Desconto R$"), 76},
    {QStringLiteral("ICMS_VL_ICMSST"), QStringLiteral("ICMS ST R$"), 76},
    {QStringLiteral("similar"), QString(), 70},
};

// Columns of the installments tab, used both for compra2 rows and for the billing's payables.
const QList<GridColumn> colunasParcelas{
    {QStringLiteral("dup"), QStringLiteral("Título"), 110},
    {QStringLiteral("venc"), QStringLiteral("Vencimento"), 86},
    {QStringLiteral("valor"), QStringLiteral("Valor"), 90},
};

// Builds a grid over a new paged model for dataSet, filled from the query parts in consulta; an
// optional extra condition narrows the rows. The model is parented to parent, so it lives as long
// as the dialog.
ui::common::DataGrid* grade(store::Tdm& dm, const char* nome, const char* dataSet, const QList<GridColumn>& colunas,
                            const lists::ListQuery& consulta, QWidget* parent,
                            const std::optional<store::sql::Condition>& condicao = std::nullopt)
{
    auto* model = new ui::common::PagedQueryModel(dm.banco(), QLatin1String(dataSet), colunas, parent);
    model->setQuery(consulta.select, consulta.from, consulta.where, consulta.orderBy);
    // The condition is applied before the first refresh, so the first load is already filtered and
    // no unfiltered fetch happens.
    if (condicao)
        model->setWhere(*condicao);
    model->refresh();
    auto* g = ui::common::withName(new ui::common::DataGrid, nome);
    g->setRowSource(model);
    // The parent is cast to QDialog without a check, so it must be one; both calls in this file
    // pass the dialog itself.
    g->onKey(Qt::Key_Escape, [parent] { static_cast<QDialog*>(parent)->reject(); });
    return g;
}

}  // namespace

// numero is the posted purchase to show; acesso is used only to read that purchase's note.
Tfrmnfcb::Tfrmnfcb(store::Tdm& dm, store::files::FileAccess acesso, int numero, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Compras"));
    auto* btvolta = ui::common::withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta");
    connect(btvolta, &QPushButton::clicked, this, &QDialog::reject);

    auto* obs = ui::common::withName(new QPlainTextEdit, "edtobs");
    obs->setReadOnly(true);
    obs->setPlainText(readPurchaseNote(acesso, numero));

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btvolta);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Documento de compra Baixado")));
    // The record is read once here and shared by the header and the tabs, so both show the same
    // row.
    const QSqlRecord compra = lists::postedPurchase(dm.banco(), numero);
    layout->addWidget(cabecalho(compra));
    // A stretch factor of 1 gives the tabs all spare height, leaving the header and note at their
    // natural size.
    layout->addWidget(paginas(dm, compra), 1);
    layout->addWidget(new QLabel(QStringLiteral("Observação")));
    layout->addWidget(obs);
    layout->addLayout(rodape);
    resize(1000, 640);
}

QWidget* Tfrmnfcb::cabecalho(const QSqlRecord& compra)
{
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    // Labels sit on even grid rows with their fields just below. With 14 fields at 7 per row there
    // are two such pairs; for example "ICMS_VlFrete" is field 7, so its label goes on row 2 and
    // its field on row 3, column 0.
    constexpr int porLinha = 7;
    int i = 0;
    for (const auto& [campo, titulo] : campos) {
        const QString nome = QLatin1String(campo);
        QLineEdit* e = ui::common::displayOnly();
        e->setObjectName(nome);
        const QVariant v = compra.value(nome);
        // Money fields are exactly those whose column starts with "ICMS_"; they show two decimals
        // and are right-aligned. Dates use the short date format, and every other field shows its
        // plain text value.
        const bool dinheiro = nome.startsWith(QLatin1String("ICMS_"));
        const bool data = nome == QLatin1String("emissao") || nome == QLatin1String("data");
        e->setText(dinheiro ? store::Decimal::fromSql(v).asShown(2)
                   : data   ? v.toDate().toString(store::shortDateFormat)
                            : v.toString());
        if (dinheiro)
            e->setAlignment(Qt::AlignRight);
        // The supplier's name (40 characters) and the 44-digit key show whole.
        if (nome == QLatin1String("nome"))
            ui::common::fitLength(e, 40, ui::common::Holds::Capitals);
        else if (nome == QLatin1String("chave"))
            ui::common::fitLength(e, 44, ui::common::Holds::Digits);
        grid->addWidget(new QLabel(QString::fromUtf8(titulo)), (i / porLinha) * 2, i % porLinha);
        grid->addWidget(e, (i / porLinha) * 2 + 1, i % porLinha);
        ++i;
    }
    return w;
}

QWidget* Tfrmnfcb::paginas(store::Tdm& dm, const QSqlRecord& compra)
{
    // The number is taken from the record, not from the constructor's argument, so the tabs always
    // match the header.
    const int numero = compra.value(QStringLiteral("numero")).toInt();
    auto* pg = ui::common::withName(new QTabWidget, "pgcdetalhes");
    pg->addTab(grade(dm, "dbgriditens", "compra1", colunasItens, lists::itens(numero), this),
               QStringLiteral("Produtos da Compra"));
    auto* faturamento = new QWidget;
    auto* fl = new QVBoxLayout(faturamento);
    fl->addWidget(new QLabel(QStringLiteral("Parcelamento da Compra")));
    // An express purchase posted without installments and billed later: the billing's payables.
    const bool faturadaDepois = lists::expressa(compra) && lists::faturada(compra) &&
                                !dm.banco().exists(QStringLiteral("select 1 from compra2 where numero=?"), {numero});
    // The check looks for any compra2 row for this number, so a billed express purchase that does
    // have installments still lists its own compra2 rows. Only when none exist does the grid read
    // "cp", filtered by a condition built from the purchase.
    fl->addWidget(faturadaDepois ? grade(dm, "dbgridparcelas", "cp", colunasParcelas, billing::billedInstallments(), this,
                                         billing::billedInstallmentsCondition(compra))
                                 : grade(dm, "dbgridparcelas", "compra2", colunasParcelas, lists::parcelas(numero), this));
    pg->addTab(faturamento, QStringLiteral("Faturamento"));
    return pg;
}

}  // namespace purchases
