#include "catalogue/windows/Tfrmbuscaprod.h"

#include "catalogue/windows/SimilarGroupModel.h"
#include "catalogue/windows/Tfrmcadprod.h"
#include "catalogue/windows/Tfrmhistprod.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/GridTyping.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace catalogue {

using ui::common::displayOnly;
using ui::common::GridColumn;
using ui::common::withName;
using ui::common::heading;

namespace {

const QString layoutProdutos = QStringLiteral("gridbuscaprodcompra.cnf");
const QString layoutSimilares = QStringLiteral("gridbuscaprodsimilarcompra.cnf");

// Every field either grid shows.
const QString colunas = QStringLiteral(
    "codigo,descricao,qtde,ref,venda,marca,prateleira,box,custo,barra,ref1,ref2,ref3,ref4,"
    "data_ultima_compra,data_ultima_venda,un,ncm,minimo,medio,\"similar\"");

QList<GridColumn> colunasProdutos()
{
    const QString referencia = QStringLiteral("Referência");
    return {{QStringLiteral("qtde"), QStringLiteral("Qtde"), 60},
            {QStringLiteral("codigo"), QStringLiteral("Código"), 60},
            {QStringLiteral("ref"), referencia, 100},
            {QStringLiteral("descricao"), QStringLiteral("Descrição da aplicação do produto"), 300},
            {QStringLiteral("venda"), QStringLiteral("Preço R$"), 80},
            {QStringLiteral("marca"), QStringLiteral("Fábrica/Marca"), 110},
            {QStringLiteral("prateleira"), QStringLiteral("Prateleira"), 80},
            {QStringLiteral("box"), QStringLiteral("Box"), 60},
            {QStringLiteral("custo"), QStringLiteral("* * *"), 70},
            {QStringLiteral("barra"), QStringLiteral("Cod. Barras"), 110},
            {QStringLiteral("ref1"), referencia, 90},
            {QStringLiteral("ref2"), referencia, 90},
            {QStringLiteral("ref3"), referencia, 90},
            {QStringLiteral("ref4"), referencia, 90},
            {QStringLiteral("data_ultima_compra"), QStringLiteral("Ult.Compra"), 80},
            {QStringLiteral("data_ultima_venda"), QStringLiteral("Ult.Venda"), 80}};
}

QList<GridColumn> colunasSimilares()
{
    const QString referencia = QStringLiteral("Referência");
    return {{QStringLiteral("codigo"), QStringLiteral("Código"), 60},
            {QStringLiteral("ref"), referencia, 90},
            {QStringLiteral("descricao"), QStringLiteral("Descrição"), 240},
            {QStringLiteral("un"), QStringLiteral("UN"), 35},
            {QStringLiteral("barra"), QStringLiteral("Cod.Barras"), 110},
            {QStringLiteral("ref1"), referencia, 90},
            {QStringLiteral("ref2"), referencia, 90},
            {QStringLiteral("ref3"), referencia, 90},
            {QStringLiteral("ref4"), referencia, 90},
            {QStringLiteral("marca"), QStringLiteral("Marca / Fábrica"), 110},
            {QStringLiteral("ncm"), QStringLiteral("NCM"), 80},
            {QStringLiteral("custo"), QStringLiteral("Custo R$"), 80},
            {QStringLiteral("venda"), QStringLiteral("Venda R$"), 80},
            {QStringLiteral("qtde"), QStringLiteral("Estoque"), 70},
            {QStringLiteral("minimo"), QStringLiteral("Qtd.Mín."), 70},
            {QStringLiteral("medio"), QStringLiteral("Qtd.Média"), 70},
            {QStringLiteral("similar"), QStringLiteral("Similar"), 70},
            {QStringLiteral("prateleira"), QStringLiteral("Prateleira"), 80},
            {QStringLiteral("box"), QStringLiteral("Box"), 60}};
}

}  // namespace

Tfrmbuscaprod::Tfrmbuscaprod(store::Tdm& dm, ProductWindowServices produtos,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      cadastro_(std::move(produtos)),
      lista_(dm.banco(), colunas),
      grupo_(dm.banco(), colunas),
      produtos_(new ui::common::KeyPagedModel(QStringLiteral("produtos"), colunasProdutos(), this)),
      similares_(new ui::common::KeyPagedModel(QStringLiteral("produtos"), colunasSimilares(), this)),
      dbgridrefs_(withName(new ui::common::DataGrid, "dbgridrefs")),
      dbgridsimilar_(withName(new ui::common::DataGrid, "dbgridsimilar")),
      edtbusca_(withName(new QLineEdit, "edtbusca")),
      edtref_(withName(displayOnly(), "edtref")),
      edtbarra_(withName(displayOnly(), "edtbarra")),
      edtdescricao_(withName(displayOnly(), "edtdescricao")),
      edtun_(withName(displayOnly(), "edtun")),
      edtcusto_(withName(displayOnly(), "edtcusto")),
      btok_(withName(ui::common::keyButton(QStringLiteral("ENTER - Ok")), "btok")),
      btcancela_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btcancela")),
      btnova_(withName(ui::common::keyButton(QStringLiteral("INS - Novo")), "btnova")),
      btclone_(withName(ui::common::keyButton(QStringLiteral("F5 - Clonar")), "btclone")),
      btaltera_(withName(ui::common::keyButton(QStringLiteral("F2 - Editar")), "btaltera")),
      bthistorico_(withName(ui::common::keyButton(QStringLiteral("CTRL+I - Histórico")), "bthistorico"))
{
    setWindowTitle(QStringLiteral("Pesquisa de produtos"));
    setModal(true);

    produtos_->setReaders(
        [this](const QSqlRecord& linha, int limite) {
            return lista_.pageAfter(linha.isEmpty() ? std::nullopt : std::optional(keyOf(linha)), limite);
        },
        [this](const QSqlRecord& linha, int limite) { return lista_.pageBefore(keyOf(linha), limite); });
    readSimilarGroup(*similares_, grupo_);
    dbgridrefs_->setRowSource(produtos_);
    dbgridsimilar_->setRowSource(similares_);

    buildLayout();
    bindKeys();
    dbgridrefs_->restoreLayout(layoutFile(layoutProdutos));
    dbgridsimilar_->restoreLayout(layoutFile(layoutSimilares));
}

Tfrmbuscaprod::~Tfrmbuscaprod() = default;

void Tfrmbuscaprod::buildLayout()
{
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Procurar por")));
    busca->addWidget(edtbusca_, 1);

    auto* compra = new QGroupBox(QStringLiteral("Produto da compra"));
    auto* campos = new QGridLayout(compra);
    const auto campo = [campos](int column, const QString& label, QLineEdit* edit, int stretch) {
        campos->addWidget(new QLabel(label), 0, column);
        campos->addWidget(edit, 1, column);
        campos->setColumnStretch(column, stretch);
    };
    campo(0, QStringLiteral("Referência"), edtref_, 2);
    campo(1, QStringLiteral("Cod. Barras"), edtbarra_, 2);
    campo(2, QStringLiteral("Descrição"), edtdescricao_, 6);
    campo(3, QStringLiteral("UN"), edtun_, 1);
    campo(4, QStringLiteral("Custo R$"), edtcusto_, 2);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btok_, btcancela_, btnova_, btclone_, btaltera_, bthistorico_})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Pesquisa no cadastro de produtos")));
    layout->addLayout(busca);
    layout->addWidget(compra);
    layout->addWidget(dbgridrefs_, 3);
    layout->addWidget(heading(QStringLiteral("F6 - FPRODUTOS SIMILARES")));
    layout->addWidget(dbgridsimilar_, 1);
    layout->addLayout(botoes);
    resize(1000, 640);
}

void Tfrmbuscaprod::bindKeys()
{
    connect(btok_, &QPushButton::clicked, this, &Tfrmbuscaprod::pickProduct);
    connect(btcancela_, &QPushButton::clicked, this, &Tfrmbuscaprod::cancela);
    connect(btnova_, &QPushButton::clicked, this, [this] { openRegistration(true, false); });
    connect(btclone_, &QPushButton::clicked, this, [this] { openRegistration(true, true); });
    connect(btaltera_, &QPushButton::clicked, this, [this] { openRegistration(false, false); });
    connect(bthistorico_, &QPushButton::clicked, this, &Tfrmbuscaprod::openHistory);

    dbgridrefs_->onKey(Qt::Key_Insert, btnova_);
    dbgridrefs_->onKey(Qt::Key_F2, btaltera_);
    dbgridrefs_->onKey(Qt::Key_F5, btclone_);
    dbgridrefs_->onKey(Qt::Key_F6, [this] { dbgridsimilar_->setFocus(); });
    dbgridrefs_->onKey(Qt::Key_Return, btok_);
    dbgridrefs_->onKey(Qt::Key_Escape, btcancela_);
    connect(dbgridrefs_, &QAbstractItemView::doubleClicked, this, &Tfrmbuscaprod::pickProduct);

    dbgridsimilar_->onKey(Qt::Key_Return, [this] { chooseSimilar(); });
    dbgridsimilar_->onKey(Qt::Key_Escape, [this] { dbgridrefs_->setFocus(); });
    dbgridsimilar_->onKey(Qt::Key_F2, btaltera_);

    new ui::common::GridTyping(edtbusca_, {dbgridrefs_, dbgridsimilar_}, [this] { openHistory(); });
    connect(edtbusca_, &QLineEdit::textChanged, this, &Tfrmbuscaprod::searchChanged);
    connect(dbgridrefs_, &ui::common::DataGrid::currentRowChanged, this, &Tfrmbuscaprod::showSimilars);
}

QString Tfrmbuscaprod::layoutFile(const QString& name) const
{
    return QDir(dm_.workingFolder()).filePath(name);
}

void Tfrmbuscaprod::setFiltroprod(const store::sql::Condition& filtroprod)
{
    lista_.setFiltroprod(filtroprod);
}

void Tfrmbuscaprod::setFiltered(const store::sql::Condition& filtro)
{
    filtroDoChamador_ = filtro;
}

void Tfrmbuscaprod::setPurchaseProduct(const QString& ref, const QString& barra, const QString& descricao,
                                       const QString& un, double custo)
{
    edtref_->setText(ref);
    edtbarra_->setText(barra);
    edtdescricao_->setText(descricao);
    edtun_->setText(un);
    edtcusto_->setText(store::formatavalor(custo).trimmed());
}

std::optional<int> Tfrmbuscaprod::escolhe()
{
    escolhido_.reset();
    exec();
    return escolhido_;
}

void Tfrmbuscaprod::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { abre(); });
    dbgridrefs_->setFocus();
}

void Tfrmbuscaprod::done(int result)
{
    dbgridrefs_->saveLayout(layoutFile(layoutProdutos));
    dbgridsimilar_->saveLayout(layoutFile(layoutSimilares));
    QDialog::done(result);
}

void Tfrmbuscaprod::abre()
{
    lista_.setFiltro(filtroDoChamador_ ? *filtroDoChamador_ : lista_.baseFilter());
    produtos_->refresh();
}

void Tfrmbuscaprod::searchChanged(const QString& texto)
{
    ui::common::guarded(this, [&] {
        if (const auto chave = lista_.search(texto)) {
            const int row = produtos_->refreshFrom(lista_.pageFrom(*chave, ui::common::KeyPagedModel::pageSize));
            dbgridrefs_->goToRow(row);
        } else {
            produtos_->refresh();
        }
    });
}

void Tfrmbuscaprod::showSimilars()
{
    const QString similar = currentProduct().value(QStringLiteral("similar")).toString();
    ui::common::guarded(this, [&] {
        grupo_.setSimilar(similar);
        similares_->refresh();
    });
}

QSqlRecord Tfrmbuscaprod::currentProduct() const
{
    return produtos_->record(dbgridrefs_->currentRow());
}

void Tfrmbuscaprod::pickProduct()
{
    const int codigo = codigoDe(currentProduct());
    if (codigo)
        escolhido_ = codigo;
    else
        escolhido_.reset();
    accept();
}

void Tfrmbuscaprod::chooseSimilar()
{
    const int codigo = codigoDe(similares_->record(dbgridsimilar_->currentRow()));
    if (!codigo)
        return;
    bool listado = false;
    ui::common::guarded(this, [&] { listado = lista_.lists(codigo); });
    if (!listado) {
        ui::common::beep();
        ui::common::mensagem(QStringLiteral("Cadastro com problema. Contacte o suporte técnico !"),
                             ui::common::informacao, this);
        return;
    }
    escolhido_ = codigo;
    accept();
}

void Tfrmbuscaprod::cancela()
{
    escolhido_.reset();
    reject();
}

void Tfrmbuscaprod::openRegistration(bool novo, bool clone)
{
    const QSqlRecord atual = currentProduct();
    Tfrmcadprod cadastro(dm_, cadastro_, novo, clone, codigoDe(atual), this);
    const std::optional<int> salvo = cadastro.cadastra();
    ui::common::guarded(this, [&] {
        // The list is read again, on a product just registered (the search text that did not
        // find it goes), otherwise on the product that was current when there was one.
        std::optional<ProductKey> chave;
        if (novo && salvo) {
            const QSignalBlocker quiet(edtbusca_);
            edtbusca_->clear();
            abre();
            chave = lista_.keyOfCode(*salvo);
        } else {
            abre();
        }
        if (!chave && !atual.isEmpty())
            chave = keyOf(atual);
        if (chave)
            dbgridrefs_->goToRow(produtos_->refreshFrom(lista_.pageFrom(*chave, ui::common::KeyPagedModel::pageSize)));
    });
}

void Tfrmbuscaprod::openHistory()
{
    const int codigo = codigoDe(currentProduct());
    if (!codigo) {
        ui::common::noProductForHistory(this);
        return;
    }
    Tfrmhistprod janela(dm_, codigo, this);
    janela.mostra();
}

}  // namespace catalogue
