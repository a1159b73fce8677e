#include "catalogue/windows/FiscalSearch.h"

#include "store/sql/Database.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/GridTyping.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace catalogue {

using ui::common::withName;

FiscalSearch::FiscalSearch(store::Database& banco, const QString& caption, const QString& title, const QString& table,
                           QList<ui::common::GridColumn> columns, QWidget* parent)
    : QDialog(parent),
      banco_(banco),
      table_(table),
      model_(new ui::common::PagedQueryModel(banco, table, columns, this)),
      grid_(withName(new ui::common::DataGrid, "dbgrid")),
      botoes_(new QHBoxLayout),
      busca_(new QHBoxLayout),
      btok_(withName(ui::common::keyButton(QStringLiteral("ENTER - Ok")), "btok")),
      btvolta_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta"))
{
    setWindowTitle(caption);
    setModal(true);
    QStringList fields;
    for (const ui::common::GridColumn& c : columns)
        fields << c.field;
    ordem_ = fields.first();
    model_->setQuery(fields.join(QLatin1Char(',')), table, {}, ordem_);
    grid_->setRowSource(model_);

    botoes_->addWidget(btok_);
    botoes_->addWidget(btvolta_);
    botoes_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(title));
    layout->addLayout(busca_);
    layout->addWidget(grid_, 1);
    layout->addLayout(botoes_);
    resize(760, 480);

    connect(btok_, &QPushButton::clicked, this, &FiscalSearch::chooseRow);
    connect(btvolta_, &QPushButton::clicked, this, &FiscalSearch::cancela);
    grid_->onKey(Qt::Key_Return, btok_);
    grid_->onKey(Qt::Key_Enter, btok_);
    grid_->onKey(Qt::Key_Escape, btvolta_);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &FiscalSearch::chooseRow);
}

void FiscalSearch::addSearchText(const QString& label, const QStringList& fields)
{
    searchFields_ = fields;
    edtbusca_ = withName(new QLineEdit, "edtbusca");
    busca_->addWidget(new QLabel(label));
    busca_->addWidget(edtbusca_, 1);
    new ui::common::GridTyping(edtbusca_, {grid_});
    connect(edtbusca_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        ui::common::guarded(this, [&] { searchChanged(texto); });
    });
}

void FiscalSearch::addOrder(int key, const QString& caption, const QString& column)
{
    if (!ordens_) {
        ordens_ = new QButtonGroup(this);
        auto* grupo = withName(new QGroupBox(QStringLiteral("Ordenação")), "rgordem");
        ordensLayout_ = new QHBoxLayout(grupo);
        busca_->addWidget(grupo);
        ordem_ = column;
        model_->setOrderBy(column);
    }
    auto* botao = new QRadioButton(caption);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setChecked(ordens_->buttons().isEmpty());
    ordens_->addButton(botao);
    ordensLayout_->addWidget(botao);
    const auto escolhe = [this, botao, column] {
        botao->setChecked(true);
        ordena(column);
    };
    connect(botao, &QRadioButton::clicked, this, escolhe);
    grid_->onKey(key, escolhe);
}

void FiscalSearch::addButton(int key, QPushButton* button)
{
    botoes_->insertWidget(2, button);
    grid_->onKey(key, button);
}

void FiscalSearch::setFixedWhere(const store::sql::Condition& where)
{
    fixedWhere_ = where;
    model_->setWhere(where);
}

void FiscalSearch::applyWhere(const store::sql::Condition& where)
{
    if (fixedWhere_.sql.isEmpty())
        model_->setWhere(where);
    else if (where.sql.isEmpty())
        model_->setWhere(fixedWhere_);
    else
        model_->setWhere(QStringLiteral("(") + fixedWhere_ + QStringLiteral(") and (") + where + QStringLiteral(")"));
    model_->refresh();
}

void FiscalSearch::ordena(const QString& column)
{
    ordem_ = column;
    model_->setOrderBy(column);
    ui::common::guarded(this, [this] {
        model_->refresh();
        grid_->goToRow(0);
    });
}

void FiscalSearch::reopen()
{
    applyWhere({});
    grid_->goToRow(0);
}

void FiscalSearch::searchChanged(const QString& texto)
{
    searchFor(texto, texto.trimmed() + QLatin1Char('*'), searchFields_);
}

void FiscalSearch::searchFor(const QString& texto, const QString& pattern, const QStringList& fields)
{
    applyWhere({});
    if (texto.isEmpty()) {
        grid_->goToRow(0);
        return;
    }
    // Rows beginning with the text follow straight on those ordered before it.
    const store::sql::Condition inicio{QStringLiteral("substr(descricao,1,?)=?"), {int(texto.size()), texto}};
    const store::sql::Condition where =
        fixedWhere_.sql.isEmpty() ? inicio : QStringLiteral("(") + fixedWhere_ + QStringLiteral(") and ") + inicio;
    const QVariant primeiro = banco_.scalar(
        QStringLiteral("select min(") + ordem_ + QStringLiteral(") from ") + table_ + QStringLiteral(" where ") + where);
    if (!primeiro.isNull()) {
        grid_->goToRow(model_->countWhere({ordem_ + QStringLiteral("<?"), {primeiro}}));
        return;
    }
    store::sql::Condition condicoes;
    for (const QString& field : fields) {
        if (!condicoes.sql.isEmpty())
            condicoes += QStringLiteral(" or ");
        condicoes.append(QStringLiteral("textsearch(?,") + field + QStringLiteral(")"), {pattern});
    }
    applyWhere(condicoes);
    grid_->goToRow(0);
}

std::optional<QSqlRecord> FiscalSearch::escolhe()
{
    escolhida_.reset();
    exec();
    return escolhida_;
}

void FiscalSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { reopen(); });
    grid_->setFocus();
}

void FiscalSearch::chooseRow()
{
    const QSqlRecord linha = model_->record(grid_->currentRow());
    escolhida_.reset();
    if (!linha.isEmpty())
        escolhida_ = linha;
    accept();
}

void FiscalSearch::cancela()
{
    escolhida_.reset();
    reject();
}

}  // namespace catalogue
