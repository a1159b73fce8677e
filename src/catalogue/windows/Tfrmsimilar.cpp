#include "catalogue/windows/Tfrmsimilar.h"

#include "catalogue/pictures/FotoProduto.h"
#include "catalogue/search/ProductList.h"
#include "catalogue/windows/SimilarGroupModel.h"
#include "catalogue/windows/Tfrmimagem.h"
#include "store/display/DisplayRules.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalogue {

using ui::common::GridColumn;
using ui::common::withName;

namespace {

// The grid's fields and the details'.
const QString colunas = QStringLiteral(
    "codigo,qtde,ref,venda,marca,descricao,linha,barra,prateleira,box,\"similar\",data_ultima_compra,"
    "data_ultima_venda,ref1,ref2,ref3,ref4,un,desconto,aplicacao");

// Dates read as the products table shows them.
GridColumn data(const QString& field, const QString& title, int width)
{
    return {field, title, width, [field](const QSqlRecord& row, int position) {
                return ui::common::cellText(QStringLiteral("produtos"), row, position, {field, {}});
            }};
}

QList<GridColumn> colunasMaterial()
{
    return {{QStringLiteral("qtde"), QStringLiteral("Qtde"), 70},
            {QStringLiteral("codigo"), QStringLiteral("Código"), 60},
            {QStringLiteral("ref"), QStringLiteral("Referência"), 100},
            {QStringLiteral("venda"), QStringLiteral("Preço R$"), 80},
            {QStringLiteral("marca"), QStringLiteral("Fábrica/Marca"), 110},
            {QStringLiteral("descricao"), QStringLiteral("Descrição do Produto"), 280},
            {QStringLiteral("linha"), QStringLiteral("Linha / Grupo"), 120},
            {QStringLiteral("barra"), QStringLiteral("Cod.Barras"), 110},
            {QStringLiteral("prateleira"), QStringLiteral("Prateleira"), 80},
            {QStringLiteral("box"), QStringLiteral("Box"), 60},
            {QStringLiteral("similar"), QStringLiteral("Cd.Similar"), 80},
            data(QStringLiteral("data_ultima_compra"), QStringLiteral("Ult.Compra"), 80),
            data(QStringLiteral("data_ultima_venda"), QStringLiteral("Ult.Venda"), 80)};
}

QString textoDe(const QSqlRecord& produto, const QString& field)
{
    if (produto.isEmpty())
        return {};
    if (field == QLatin1String("venda"))
        return store::display::money(produto.value(field)).trimmed();
    if (field == QLatin1String("vlminimo")) {
        const QVariant venda = produto.value(QStringLiteral("venda"));
        return store::display::vlminimo(venda, produto.value(QStringLiteral("desconto"))).trimmed();
    }
    return produto.value(field).toString();
}

// A file that is not a picture reads as none.
QImage leFoto(const QString& arquivo)
{
    if (arquivo.isEmpty())
        return {};
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    return leitor.read();
}

}  // namespace

Tfrmsimilar::Tfrmsimilar(store::Tdm& dm, const QString& similar, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      grupo_(dm.banco(), colunas),
      similares_(new ui::common::KeyPagedModel(store::display::similarView, colunasMaterial(), this)),
      dbgridmaterial_(withName(new ui::common::DataGrid, "dbgridmaterial")),
      aplicacao_(withName(new QPlainTextEdit, "aplicacao")),
      foto_(withName(new QLabel, "foto")),
      btampliar_(withName(ui::common::keyButton(QStringLiteral("F3 - Ampliar Imagem")), "btampliar")),
      btok_(withName(ui::common::keyButton(QStringLiteral("ENTER - Ok")), "btok")),
      btvolta_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta"))
{
    setWindowTitle(QStringLiteral("Tabela de Similaridade"));
    setModal(true);

    grupo_.setSimilar(similar);
    readSimilarGroup(*similares_, grupo_);
    dbgridmaterial_->setRowSource(similares_);

    aplicacao_->setReadOnly(true);
    aplicacao_->setFocusPolicy(Qt::NoFocus);
    foto_->setScaledContents(true);
    // The picture takes the room it is given, whatever its own size.
    foto_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    foto_->setFrameShape(QFrame::Box);
    foto_->setMinimumSize(240, 180);
    foto_->installEventFilter(this);

    buildLayout();
    bindKeys();
}

Tfrmsimilar::~Tfrmsimilar() = default;

void Tfrmsimilar::buildLayout()
{
    auto* campos = new QGridLayout;
    const auto campo = [this, campos](int row, int column, const QString& label, const QString& field, int span = 1) {
        // Named after the product's field it shows.
        QLineEdit* edit = ui::common::displayOnly();
        edit->setObjectName(QStringLiteral("edt") + field);
        campos_.insert(field, edit);
        if (!label.isEmpty())
            campos->addWidget(new QLabel(label), row, column, 1, span);
        campos->addWidget(edit, row + 1, column, 1, span);
    };
    campo(0, 0, QStringLiteral("Cod. Similar"), QStringLiteral("similar"));
    campo(0, 1, QStringLiteral("Referência"), QStringLiteral("ref"));
    campo(0, 2, QStringLiteral("Descrição do produto"), QStringLiteral("descricao"), 4);
    campo(2, 0, QStringLiteral("Prateleira"), QStringLiteral("prateleira"));
    campo(2, 1, QStringLiteral("Box"), QStringLiteral("box"));
    campo(2, 2, QStringLiteral("UN"), QStringLiteral("un"));
    campo(2, 3, QStringLiteral("Marca / Fábrica"), QStringLiteral("marca"));
    campo(2, 4, QStringLiteral("Preço R$"), QStringLiteral("venda"));
    campo(2, 5, QStringLiteral("Mínimo R$"), QStringLiteral("vlminimo"));
    campos->addWidget(new QLabel(QStringLiteral("Referências complementares")), 4, 0, 1, 4);
    for (int i = 1; i <= 4; ++i)
        campo(4, i - 1, {}, QStringLiteral("ref%1").arg(i));
    campos->addWidget(aplicacao_, 6, 0, 1, 6);
    campos->setRowStretch(6, 1);

    auto* imagem = new QVBoxLayout;
    imagem->addWidget(foto_, 1);
    imagem->addWidget(btampliar_);

    auto* detalhes = new QHBoxLayout;
    detalhes->addLayout(campos, 1);
    detalhes->addLayout(imagem);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btok_);
    botoes->addWidget(btvolta_);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Produtos similares")));
    layout->addWidget(dbgridmaterial_, 3);
    layout->addLayout(detalhes, 2);
    layout->addLayout(botoes);
    resize(1000, 640);
}

void Tfrmsimilar::bindKeys()
{
    connect(btok_, &QPushButton::clicked, this, &Tfrmsimilar::pickProduct);
    connect(btvolta_, &QPushButton::clicked, this, &Tfrmsimilar::cancela);
    connect(btampliar_, &QPushButton::clicked, this, &Tfrmsimilar::enlargePicture);

    dbgridmaterial_->onKey(Qt::Key_Return, btok_);
    dbgridmaterial_->onKey(Qt::Key_Escape, btvolta_);
    dbgridmaterial_->onKey(Qt::Key_F3, btampliar_);
    connect(dbgridmaterial_, &ui::common::DataGrid::currentRowChanged, this, &Tfrmsimilar::showProductRow);
}

std::optional<int> Tfrmsimilar::escolhe()
{
    escolhido_.reset();
    exec();
    return escolhido_;
}

void Tfrmsimilar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { abre(); });
    dbgridmaterial_->setFocus();
}

bool Tfrmsimilar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == foto_ && event->type() == QEvent::MouseButtonDblClick) {
        enlargePicture();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmsimilar::abre()
{
    // The grid landing on its first row, or on none, shows the details.
    similares_->refresh();
}

QSqlRecord Tfrmsimilar::currentProduct() const
{
    return similares_->record(dbgridmaterial_->currentRow());
}

void Tfrmsimilar::showProductRow()
{
    const QSqlRecord produto = currentProduct();
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        it.value()->setText(textoDe(produto, it.key()));
    aplicacao_->setPlainText(produto.value(QStringLiteral("aplicacao")).toString());

    imagem_ = leFoto(productPicture(dm_.pastadados(), codigoDe(produto)));
    if (imagem_.isNull())
        foto_->clear();
    else
        foto_->setPixmap(QPixmap::fromImage(imagem_));
}

void Tfrmsimilar::pickProduct()
{
    // A deleted product can be seen here but not chosen.
    const int codigo = codigoDe(currentProduct());
    escolhido_.reset();
    if (codigo > 0)
        ui::common::guarded(this, [&] {
            if (ProductList(dm_.banco(), QStringLiteral("codigo")).lists(codigo))
                escolhido_ = codigo;
        });
    accept();
}

void Tfrmsimilar::cancela()
{
    escolhido_.reset();
    reject();
}

void Tfrmsimilar::enlargePicture()
{
    if (imagem_.isNull())
        return;
    Tfrmimagem janela(imagem_, this);
    janela.exec();
}

}  // namespace catalogue
