#include "purchases/windows/InstallmentsPage.h"

#include "purchases/windows/PurchaseGrids.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/PagedQueryModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace purchases {

using ui::common::keyButton;

InstallmentsPage::InstallmentsPage(store::Database& banco, const PurchaseWindowHooks& hooks, QWidget* parent)
    : QWidget(parent),
      hooks_(hooks),
      model_(grids::parcelas(banco, this)),
      dbgridpgto_(new ui::common::DataGrid),
      pgcpgto_(new QTabWidget),
      btnovaparcela_(keyButton(QStringLiteral("INS - Novo"))),
      btalteraparcela_(keyButton(QStringLiteral("ENTER - Alterar"))),
      btapagaparcela_(keyButton(QStringLiteral("DEL - Apagar"))),
      btparcelar_(keyButton(QStringLiteral("F3 - Parcelar")))
{
    dbgridpgto_->setPagedModel(model_);
    dbgridpgto_->setColumnWidths(grids::larguraParcelas());

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnovaparcela_, btalteraparcela_, btapagaparcela_, btparcelar_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* parcelamento = new QWidget;
    auto* row = new QHBoxLayout(parcelamento);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(dbgridpgto_, 1);
    row->addLayout(buttons);
    pgcpgto_->addTab(parcelamento, QStringLiteral("&Parcelamento"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgcpgto_);

    connect(btnovaparcela_, &QPushButton::clicked, this, &InstallmentsPage::novo);
    connect(btalteraparcela_, &QPushButton::clicked, this, &InstallmentsPage::altera);
    connect(btapagaparcela_, &QPushButton::clicked, this, &InstallmentsPage::apaga);
    connect(btparcelar_, &QPushButton::clicked, this, &InstallmentsPage::parcela);
    dbgridpgto_->onKey(Qt::Key_Return, btalteraparcela_);
    dbgridpgto_->onKey(Qt::Key_Escape, [this] { emit voltar(); });
    dbgridpgto_->onKey(Qt::Key_Insert, btnovaparcela_);
    dbgridpgto_->onKey(Qt::Key_Delete, btapagaparcela_);
    connect(dbgridpgto_, &QAbstractItemView::doubleClicked, btalteraparcela_, &QPushButton::click);
    connect(dbgridpgto_, &ui::common::DataGrid::entered, this, [this] { novaparcela = false; });
}

void InstallmentsPage::mostra(int numero)
{
    numero_ = numero;
    model_->setWhere(grids::parcelasDa(numero));
    if (numero == 0)
        model_->clear();
    else
        model_->refresh();
}

void InstallmentsPage::recarrega()
{
    const int row = dbgridpgto_->currentRow();
    mostra(numero_);
    dbgridpgto_->goToRow(row);
}

void InstallmentsPage::showFirstPage()
{
    pgcpgto_->setCurrentIndex(0);
}

void InstallmentsPage::focaParcelas()
{
    showFirstPage();
    dbgridpgto_->setFocus();
}

void InstallmentsPage::executa(const std::function<void()>& acao)
{
    ui::common::guarded(this, acao);
    ui::common::guarded(this, [this] { recarrega(); });
}

void InstallmentsPage::novo()
{
    if (numero_ == 0 || !hooks_.novaParcela)
        return;
    novaparcela = true;
    executa([&] { hooks_.novaParcela(numero_); });
}

void InstallmentsPage::altera()
{
    const QSqlRecord parcela = model_->record(dbgridpgto_->currentRow());
    if (parcela.isEmpty() || !hooks_.alteraParcela)
        return;
    novaparcela = false;
    executa([&] { hooks_.alteraParcela(numero_, parcela); });
}

void InstallmentsPage::apaga()
{
    const QSqlRecord parcela = model_->record(dbgridpgto_->currentRow());
    if (parcela.isEmpty() || !hooks_.apagaParcela)
        return;
    executa([&] { hooks_.apagaParcela(numero_, parcela); });
}

void InstallmentsPage::parcela()
{
    if (numero_ == 0 || !hooks_.parcelar)
        return;
    executa([&] { hooks_.parcelar(numero_); });
}

}  // namespace purchases
