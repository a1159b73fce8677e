#include "purchases/windows/InstallmentsPage.h"

#include "store/session/Tdm.h"
#include "purchases/installments/Desdobrar.h"
#include "purchases/installments/InstallmentEdit.h"
#include "purchases/installments/InstallmentForm.h"
#include "purchases/windows/InstallmentEditor.h"
#include "purchases/lists/PurchaseLists.h"
#include "purchases/windows/PurchaseGrids.h"
#include "purchases/windows/Tfrmbuscapgto.h"
#include "ui/common/DataGrid.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WidgetPrompts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace purchases {

using ui::common::guarded;
using ui::common::keyButton;

InstallmentsPage::InstallmentsPage(store::Tdm& dm, QWidget* parent)
    : QWidget(parent),
      dm_(dm),
      model_(grids::parcelas(dm.banco(), this)),
      dbgridpgto_(new ui::common::DataGrid),
      pgcpgto_(new QTabWidget),
      tblparcelas_(new QWidget),
      tbsparcela_(new InstallmentEditor(dm.banco())),
      btnovaparcela_(keyButton(QStringLiteral("INS - Novo"))),
      btalteraparcela_(keyButton(QStringLiteral("ENTER - Alterar"))),
      btapagaparcela_(keyButton(QStringLiteral("DEL - Apagar"))),
      btparcelar_(keyButton(QStringLiteral("F3 - Parcelar")))
{
    dbgridpgto_->setRowSource(model_);
    dbgridpgto_->setObjectName(QStringLiteral("dbgridpgto"));
    pgcpgto_->setObjectName(QStringLiteral("pgcpgto"));
    tblparcelas_->setObjectName(QStringLiteral("tblparcelas"));
    tbsparcela_->setObjectName(QStringLiteral("tbsparcela"));
    btnovaparcela_->setObjectName(QStringLiteral("btnovaparcela"));
    btalteraparcela_->setObjectName(QStringLiteral("btalteraparcela"));
    btapagaparcela_->setObjectName(QStringLiteral("btapagaparcela"));
    btparcelar_->setObjectName(QStringLiteral("btparcelar"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btnovaparcela_, btalteraparcela_, btapagaparcela_, btparcelar_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* row = new QHBoxLayout(tblparcelas_);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(dbgridpgto_, 1);
    row->addLayout(buttons);
    pgcpgto_->addTab(tblparcelas_, QStringLiteral("&Parcelamento"));
    pgcpgto_->addTab(tbsparcela_, QStringLiteral("&Edição da parcela"));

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
    dbgridpgto_->onKey(Qt::Key_F3, btparcelar_);
    connect(dbgridpgto_, &QAbstractItemView::doubleClicked, btalteraparcela_, &QPushButton::click);
    connect(dbgridpgto_, &ui::common::DataGrid::entered, this, [this] { novaparcela = false; });

    connect(pgcpgto_, &QTabWidget::currentChanged, this, &InstallmentsPage::pageChanged);
    connect(tbsparcela_, &InstallmentEditor::voltar, this, &InstallmentsPage::showFirstPage);
    connect(tbsparcela_, &InstallmentEditor::salvou, this, [this](const QString& id) {
        showFirstPage();
        positionAt(id);
    });
}

void InstallmentsPage::mostra(int numero)
{
    numero_ = numero;
    model_->setWhere(lists::parcelasDa(numero));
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
    pgcpgto_->setCurrentWidget(tblparcelas_);
}

void InstallmentsPage::focusInstallments()
{
    showFirstPage();
    dbgridpgto_->setFocus();
}

void InstallmentsPage::pageChanged(int index)
{
    if (pgcpgto_->widget(index) == tbsparcela_) {
        const QSqlRecord parcela = novaparcela ? QSqlRecord() : currentInstallment();
        bool aberto = false;
        guarded(this, [&] {
            tbsparcela_->abre(numero_, parcela.isEmpty() ? std::nullopt : std::optional(parcela));
            aberto = true;
        });
        if (!aberto)
            showFirstPage();
        return;
    }
    guarded(this, [this] { recarrega(); });
    // Only while the page is on screen: a hidden grid must not take the focus.
    if (dbgridpgto_->isVisible())
        dbgridpgto_->setFocus();
}

void InstallmentsPage::showEditor()
{
    if (pgcpgto_->currentWidget() == tbsparcela_)
        pageChanged(pgcpgto_->currentIndex());
    else
        pgcpgto_->setCurrentWidget(tbsparcela_);
}

void InstallmentsPage::positionAt(const QString& id)
{
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->record(row).value(QStringLiteral("id")).toString() == id) {
            dbgridpgto_->goToRow(row);
            return;
        }
}

QSqlRecord InstallmentsPage::currentInstallment() const
{
    return model_->record(dbgridpgto_->currentRow());
}

void InstallmentsPage::novo()
{
    if (numero_ == 0)
        return;
    novaparcela = true;
    showEditor();
}

void InstallmentsPage::altera()
{
    if (currentInstallment().isEmpty())
        return;
    novaparcela = false;
    showEditor();
}

void InstallmentsPage::apaga()
{
    const QSqlRecord parcela = currentInstallment();
    const auto selecionada = parcela.isEmpty() ? std::nullopt : std::optional(selecionadade(parcela));
    // The question comes with a beep; the message for an empty list brings its own.
    if (selecionada)
        ui::common::beep();
    ui::common::WidgetPrompts prompts(this);
    guarded(this, [&] { deleteInstallment(dm_.banco(), prompts, numero_, selecionada); });
    guarded(this, [this] { recarrega(); });
}

void InstallmentsPage::parcela()
{
    if (numero_ == 0)
        return;
    Tfrmbuscapgto busca(dm_.banco(), this);
    const std::optional<int> plano = busca.escolhe();
    if (!plano)
        return;
    guarded(this, [&] { desdobrar(dm_.workspace(), numero_, *plano); });
    guarded(this, [this] { recarrega(); });
    focusInstallments();
}

}  // namespace purchases
