/*
 * The express purchase entry window: the user picks a supplier and a document, then enters
 * products one row at a time into that purchase's items. ativa runs once, on the first show; with
 * an edicao number it opens that purchase, otherwise it starts at the supplier code with today's
 * date. A supplier and document either open an existing purchase through abre, which fills date,
 * freight, items, totals and note, or go through semCompra, which leaves numero_ at 0 so the first
 * lancaItem creates the purchase. Leaving a value field runs saiDe, which derives total, margin
 * and sale price from one another; lancaItem passes header and row to lancaritem and refreshes the
 * items and totals. Closing saves the note and the item grid's column layout.
 */
#include "purchases/windows/Tfrmcompraex.h"

#include "catalogue/windows/FoundProductChoice.h"
#include "catalogue/windows/SimilarGroupModel.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "intake/lookups/LocalizaProduto.h"
#include "labels/windows/Tfrmetiquetadora.h"
#include "purchases/express/DocumentoExpresso.h"
#include "purchases/express/ExpressItems.h"
#include "purchases/express/ExpressLists.h"
#include "purchases/express/ExpressNote.h"
#include "purchases/express/ExpressTotals.h"
#include "purchases/express/LancaItem.h"
#include "purchases/notes/PurchaseNote.h"
#include "purchases/windows/SupplierChoice.h"
#include "purchases/windows/Tfrmbuscacompras.h"
#include "store/access/Authorization.h"
#include "store/display/DisplayRules.h"
#include "store/helpers/Margin.h"
#include "store/lookups/Lookups.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldFocus.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WithName.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <stdexcept>

namespace purchases {

using store::Decimal;
using ui::common::beep;
using ui::common::displayOnly;
using ui::common::GridColumn;
using ui::common::guarded;
using ui::common::informacao;
using ui::common::mensagem;
using ui::common::withName;
namespace ex = express;

namespace {

// File name, in the working folder, where the item grid's column layout is saved on close and
// restored on construction.
const QString layoutItens = QStringLiteral("gridcompraex.cnf");
const QString msgFornecedorNaoEncontrado = QStringLiteral("O cadastro solicitado não foi encontrado !");
const QString msgProdutoNaoEncontrado = QStringLiteral("Cadastro de produto não encontrado !");
// The supplier's code, or its CNPJ (also the alphanumeric one) or CPF to be looked up on
// Enter: digits and capital letters, as many as a CNPJ has.
class CodeOrDocument : public QRegularExpressionValidator {
public:
    explicit CodeOrDocument(QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z]{0,14}")), parent)
    {
    }
    State validate(QString& input, int& pos) const override
    {
        // Uppercased in place before matching, so a typed lower-case letter is accepted as its
        // capital; an empty field also matches.
        input = input.toUpper();
        return QRegularExpressionValidator::validate(input, pos);
    }
};

const QString msgCustoMaisAlto = QStringLiteral("O custo atual está mais alto comparado à última aquisição !");
const QString formatoData = QStringLiteral("dd/MM/yyyy");
constexpr int casasQtde = 3;
constexpr int casasValor = 2;

// Column titles are given as UTF-8 so accented titles such as Código come out whole.
GridColumn coluna(const char* campo, const char* titulo, int largura)
{
    return GridColumn{QLatin1String(campo), QString::fromUtf8(titulo), largura};
}

QList<GridColumn> colunasSimilares()
{
    return {coluna("codigo", "Código", 60), coluna("ref", "Referência", 90), coluna("descricao", "Descrição", 220),
            coluna("un", "UN", 35), coluna("barra", "Cod.Barras", 110), coluna("ref1", "Referência", 80),
            coluna("ref2", "Referência", 80), coluna("ref3", "Referência", 80), coluna("ref4", "Referência", 80),
            coluna("marca", "Marca / Fábrica", 110), coluna("ncm", "NCM", 70), coluna("custo", "Custo R$", 80),
            coluna("venda", "Venda R$", 80), coluna("qtde", "Estoque", 70), coluna("minimo", "Qtd.Mín.", 70),
            coluna("medio", "Qtd.Média", 70), coluna("similar", "Similar", 70),
            coluna("prateleira", "Prateleira", 80), coluna("box", "Box", 60)};
}

// The similar column is written in double quotes so the database reads the word as a column name.
const QString camposSimilares = QStringLiteral(
    "codigo,ref,descricao,un,barra,ref1,ref2,ref3,ref4,marca,ncm,custo,venda,qtde,minimo,medio,\"similar\","
    "prateleira,box");

QList<GridColumn> colunasItens()
{
    return {coluna("item", "Ítem", 40), coluna("ref", "Referência", 90), coluna("descricao", "Descrição", 240),
            coluna("un", "UN", 35), coluna("qtde", "Qtde", 70), coluna("custo", "Custo R$", 80),
            coluna("margem", "Margem %", 70), coluna("venda", "Venda R$", 80), coluna("barranfe", "Cod.Barras", 110),
            coluna("VL_Frete", "Frete R$", 70), coluna("VL_Seguro", "Seguro R$", 70),
            coluna("VL_Desconto", "Desconto R$", 80), coluna("ICMS_VL_ICMSST", "ICMS ST R$", 80),
            coluna("IPI_valor", "IPI R$", 70), coluna("estoque", "Estoque", 70), coluna("ncmnfe", "NCM NFe", 80)};
}

QLineEdit* valueField(const char* name)
{
    auto* e = withName(new QLineEdit, name);
    ui::common::money(e, false);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit* shownValue(const char* name)
{
    QLineEdit* e = withName(displayOnly(), name);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString shown(const Decimal& v, int casas)
{
    return v.asShown(casas);
}

// Text as the display rules show the produtos column, trimmed, so cost, price and stock read as
// the catalogue shows them.
QString produtoTexto(const QSqlRecord& p, const char* campo)
{
    return store::display::displayText(QStringLiteral("produtos"), QLatin1String(campo), p.value(QLatin1String(campo)))
        .trimmed();
}

}  // namespace

Tfrmcompraex::Tfrmcompraex(store::Tdm& dm, const MainWindowServices& services, int edicao, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      services_(services),
      edicao_(edicao),
      grupo_(dm.banco(), camposSimilares),
      edtcodigocli_(withName(new QLineEdit, "edtcodigocli")),
      btbuscacli_(withName(ui::common::keyButton(QStringLiteral("...")), "btbuscacli")),
      edtnome_(withName(displayOnly(), "edtnome")),
      edtdocumento_(withName(new QLineEdit, "edtdocumento")),
      btbuscadoc_(withName(ui::common::keyButton(QStringLiteral("...")), "btbuscadoc")),
      edtdata_(withName(new QLineEdit, "edtdata")),
      edtvlfrete_(valueField("edtvlfrete")),
      edt_obs_(withName(new QPlainTextEdit, "edt_obs")),
      edtref_(withName(new QLineEdit, "edtref")),
      btbuscaprod_(withName(ui::common::keyButton(QStringLiteral("...")), "btbuscaprod")),
      edtdescricao_(withName(displayOnly(), "edtdescricao")),
      edtun_(withName(displayOnly(), "edtun")),
      edtqtde_(valueField("edtqtde")),
      edtcusto_(valueField("edtcusto")),
      edttotal_(shownValue("edttotal")),
      edtcustocadastro_(shownValue("edtcustocadastro")),
      edtultimocusto_(shownValue("edtultimocusto")),
      edtdtcompra_(withName(displayOnly(), "edtdtcompra")),
      edtestoque_(shownValue("edtestoque")),
      edtmargem_(valueField("edtmargem")),
      edtvendacadastro_(valueField("edtvendacadastro")),
      btok_(withName(ui::common::keyButton(QStringLiteral("&Lançar ítem")), "btok")),
      btvoltar_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvoltar")),
      similares_(new ui::common::KeyPagedModel(QStringLiteral("produtos"), colunasSimilares(), this)),
      dbgridsimilar_(withName(new ui::common::DataGrid, "dbgridsimilar")),
      pnprodutos_(withName(new QWidget, "pnprodutos")),
      itens_(new ui::common::PagedQueryModel(dm.banco(), QStringLiteral("compra1"), colunasItens(), this)),
      dbgridprodcompra_(withName(new ui::common::DataGrid, "dbgridprodcompra")),
      btapagaitem_(withName(ui::common::keyButton(QStringLiteral("DEL - Estornar ítem")), "btapagaitem")),
      btn_editarproduto_(withName(ui::common::keyButton(QStringLiteral("Editar o produto")), "btn_editarproduto")),
      btetiqueta_(withName(ui::common::keyButton(QStringLiteral("Etiqueta")), "btetiqueta")),
      edttotalcusto_(shownValue("edttotalcusto")),
      edttotalvenda_(shownValue("edttotalvenda")),
      edttotallucro_(shownValue("edttotallucro"))
{
    setWindowTitle(QStringLiteral("Entrada de produtos - Compra expressa"));
    setModal(true);
    edtcodigocli_->setValidator(new CodeOrDocument(this));
    ui::common::capitals(edtdocumento_);
    // The document number is limited to the width ex::larguraDocumento allows.
    edtdocumento_->setMaxLength(ex::larguraDocumento);
    // The mask requires digits in the positions of dd/MM/yyyy, the format every date here is read
    // and written in.
    edtdata_->setInputMask(QStringLiteral("99/99/9999"));
    // Freight starts at 0,00 until abre reads a purchase's own freight.
    edtvlfrete_->setText(QStringLiteral("0,00"));
    ui::common::noDoubleQuote(edtref_);
    btetiqueta_->setToolTip(QStringLiteral("Etiqueta do ítem"));
    catalogue::readSimilarGroup(*similares_, grupo_);
    dbgridsimilar_->setRowSource(similares_);
    dbgridsimilar_->setFocusPolicy(Qt::NoFocus);
    const lists::ListQuery q = ex::expressPurchaseItems();
    // The where clause is left empty here; abre and lancaItem set it to one purchase's items.
    itens_->setQuery(q.select, q.from, {}, q.orderBy);
    dbgridprodcompra_->setRowSource(itens_);
    buildLayout();
    bindKeys();
    // Restores the column layout reject saves.
    dbgridprodcompra_->restoreLayout(QDir(dm_.workingFolder()).filePath(layoutItens));
}

Tfrmcompraex::~Tfrmcompraex() = default;

void Tfrmcompraex::buildLayout()
{
    // A label above a field; with a button, the field stretches and the button keeps its own width
    // to its right.
    const auto rotulado = [](const QString& rotulo, QWidget* campo, QWidget* botao = nullptr) {
        auto* box = new QVBoxLayout;
        box->setSpacing(1);
        box->addWidget(new QLabel(rotulo));
        if (!botao) {
            box->addWidget(campo);
            return box;
        }
        auto* linha = new QHBoxLayout;
        linha->addWidget(campo, 1);
        linha->addWidget(botao);
        box->addLayout(linha);
        return box;
    };
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addLayout(rotulado(QStringLiteral("Código"), edtcodigocli_, btbuscacli_));
    cabecalho->addLayout(rotulado(QStringLiteral("Nome do Fornecedor"), edtnome_), 1);
    cabecalho->addLayout(rotulado(QStringLiteral("Documento Nr."), edtdocumento_, btbuscadoc_));
    cabecalho->addLayout(rotulado(QStringLiteral("Data"), edtdata_));
    cabecalho->addLayout(rotulado(QStringLiteral("Valor do Frete R$"), edtvlfrete_));

    auto* linha = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> campos{
        {QStringLiteral("Descrição do produto"), edtdescricao_}, {QStringLiteral("UN"), edtun_},
        {QStringLiteral("Qtde."), edtqtde_},                     {QStringLiteral("Valor de compra R$"), edtcusto_},
        {QStringLiteral("Total R$"), edttotal_},                 {QStringLiteral("Custo cad. R$"), edtcustocadastro_},
        {QStringLiteral("Última compra R$"), edtultimocusto_},   {QStringLiteral("Realizada em"), edtdtcompra_},
        {QStringLiteral("Estoque"), edtestoque_},                {QStringLiteral("Margem %"), edtmargem_},
        {QStringLiteral("Preço R$"), edtvendacadastro_}};
    linha->addLayout(rotulado(QStringLiteral("Produto"), edtref_, btbuscaprod_), 0, 0);
    // Position i+1 in a six-column grid, since the product field holds (0,0): description (i=0)
    // goes to row 0 column 1, Total (i=4) to row 0 column 5, Custo cad. (i=5) to row 1 column 0
    // and Preço (i=10) to row 1 column 5.
    for (int i = 0; i < campos.size(); ++i)
        linha->addLayout(rotulado(campos[i].first, campos[i].second), (i + 1) / 6, (i + 1) % 6);
    linha->setColumnStretch(1, 1);
    auto* acoes = new QHBoxLayout;
    acoes->addStretch();
    acoes->addWidget(btok_);
    acoes->addWidget(btvoltar_);

    auto* botoesItens = new QHBoxLayout;
    for (QPushButton* b : {btapagaitem_, btn_editarproduto_, btetiqueta_})
        botoesItens->addWidget(b);
    botoesItens->addStretch();
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    totais->addLayout(rotulado(QStringLiteral("Custo total R$"), edttotalcusto_));
    totais->addLayout(rotulado(QStringLiteral("Venda total R$"), edttotalvenda_));
    totais->addLayout(rotulado(QStringLiteral("Lucro bruto estimado R$"), edttotallucro_));
    auto* painel = new QVBoxLayout(pnprodutos_);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addLayout(botoesItens);
    painel->addWidget(dbgridprodcompra_, 1);
    painel->addLayout(totais);
    // Both start hidden: abre and lancaItem show the items panel, showProductRow the similar grid.
    pnprodutos_->hide();
    dbgridsimilar_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addLayout(rotulado(QStringLiteral("Observações"), edt_obs_));
    edt_obs_->setMaximumHeight(60);
    layout->addLayout(linha);
    layout->addLayout(acoes);
    layout->addWidget(dbgridsimilar_, 1);
    layout->addWidget(pnprodutos_, 2);
    resize(1100, 720);

    // Enter, Up and Down follow the order the fields are typed in.
    const QList<QWidget*> ordem{edtcodigocli_, edtdocumento_, edtdata_, edtvlfrete_, edtref_,
                                edtqtde_,      edtcusto_,     edtmargem_, edtvendacadastro_};
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

void Tfrmcompraex::bindKeys()
{
    // Escape clicks Voltar, which goes through reject and so saves the note and layout.
    auto* keys = new ui::common::FieldKeys(this, [this] { btvoltar_->click(); });
    for (QLineEdit* e : {edtcodigocli_, edtdocumento_, edtdata_, edtvlfrete_, edtqtde_, edtcusto_, edtmargem_,
                         edtvendacadastro_})
        keys->add(e);
    keys->add(edtref_, ui::common::FieldKeys::Moves::NoUpDown);
    // The note box gets only the Escape handling; Enter there is left to the editor.
    keys->add(edt_obs_, ui::common::FieldKeys::Moves::EscapeOnly);
    keys->onEnter(edtcodigocli_, [this] { typedSupplier(); });
    keys->onEnter(edtdocumento_, [this] { typedDocument(); });
    keys->onEnter(edtref_, [this] { typedProduct(); });
    keys->onEnter(edtcusto_, [this] { ui::common::moveFocus(edtmargem_); });
    // Enter on the sale price, the last field in order, enters the item.
    keys->onEnter(edtvendacadastro_, [this] { btok_->click(); });
    // Freight and the product field have no leave handler; leaving any of these recalculates the
    // row.
    for (QLineEdit* e : {edtcodigocli_, edtdocumento_, edtdata_, edtqtde_, edtcusto_, edtmargem_, edtvendacadastro_})
        ui::common::onLeave(e, [this, e] { saiDe(e); });

    connect(btbuscacli_, &QPushButton::clicked, this, &Tfrmcompraex::findSupplier);
    connect(btbuscadoc_, &QPushButton::clicked, this, &Tfrmcompraex::findDocument);
    connect(btbuscaprod_, &QPushButton::clicked, this, &Tfrmcompraex::findProduct);
    connect(btok_, &QPushButton::clicked, this, &Tfrmcompraex::lancaItem);
    connect(btvoltar_, &QPushButton::clicked, this, &Tfrmcompraex::reject);
    connect(btapagaitem_, &QPushButton::clicked, this, &Tfrmcompraex::estornaItem);
    connect(btn_editarproduto_, &QPushButton::clicked, this, &Tfrmcompraex::editPurchaseItem);
    connect(btetiqueta_, &QPushButton::clicked, this, &Tfrmcompraex::itemLabel);
    // Delete on the items grid clicks the reverse-item button, so the confirmation runs as with
    // the mouse.
    dbgridprodcompra_->onKey(Qt::Key_Delete, btapagaitem_);
    // The item buttons are enabled only while the items grid itself has focus; focus moving to
    // another widget of this window disables them, while focus leaving the window leaves them as
    // they are.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            itemButtonRow(now == dbgridprodcompra_);
    });
    // Disabled until the grid first gets focus.
    itemButtonRow(false);
}

void Tfrmcompraex::itemButtonRow(bool habilitados)
{
    for (QPushButton* b : {btapagaitem_, btn_editarproduto_, btetiqueta_})
        b->setEnabled(habilitados);
}

void Tfrmcompraex::mostra()
{
    exec();
}

void Tfrmcompraex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // ativado_ makes ativa run only on the first show, so a later show does not reset what was
    // entered.
    if (!ativado_) {
        ativado_ = true;
        ativa();
    }
}

void Tfrmcompraex::ativa()
{
    edicaoItem_ = false;
    codigoProduto_ = 0;
    edt_obs_->clear();
    clearRow();
    // The header fields come from the purchase being edited; the date is left to abre, which reads
    // it from emissao. When the header is not found nothing is filled.
    if (edicao_ > 0) {
        guarded(this, [this] {
            const auto c = ex::headerOfPurchase(dm_.banco(), edicao_);
            if (!c)
                return;
            edtcodigocli_->setText(c->value(QStringLiteral("codigo")).toString());
            edtnome_->setText(c->value(QStringLiteral("nome")).toString());
            edtdocumento_->setText(c->value(QStringLiteral("documento")).toString());
            abre(edicao_);
        });
        return;
    }
    // A new entry is dated today and starts at the supplier code.
    edtdata_->setText(QDate::currentDate().toString(formatoData));
    ui::common::moveFocus(edtcodigocli_);
}

void Tfrmcompraex::reject()
{
    // The note text is saved for numero_ before closing, then the grid layout; QDialog also calls
    // reject when the window is closed, so this runs on Escape, Voltar and the close button.
    guarded(this, [this] { ex::guardaObs(services_.acesso, numero_, edt_obs_->toPlainText()); });
    dbgridprodcompra_->saveLayout(QDir(dm_.workingFolder()).filePath(layoutItens));
    QDialog::reject();
}

// ---- supplier and document

void Tfrmcompraex::typedSupplier()
{
    const QString texto = edtcodigocli_->text().trimmed();
    // An empty code opens the supplier search instead.
    if (texto.isEmpty()) {
        findSupplier();
        return;
    }
    std::optional<int> codigo;
    // Looked up from the text as typed, which the validator allows to be a code or a document
    // number.
    guarded(this, [&] { codigo = store::localizacliente(dm_.banco(), texto); });
    if (!codigo) {
        beep();
        mensagem(msgFornecedorNaoEncontrado, informacao, this);
        edtcodigocli_->clear();
        ui::common::moveFocus(edtcodigocli_);
        return;
    }
    showSupplier(*codigo);
    ui::common::moveFocus(edtdocumento_);
}

void Tfrmcompraex::findSupplier()
{
    // The search starts from the typed code; toInt gives 0 for text that is not a plain number.
    if (const auto codigo = chooseSupplier(dm_, services_, this, edtcodigocli_->text().toInt())) {
        showSupplier(*codigo);
        ui::common::moveFocus(edtdocumento_);
    }
}

void Tfrmcompraex::showSupplier(int codigo)
{
    edtcodigocli_->setText(QString::number(codigo));
    // Guarded on its own; the code is written even when the name cannot be read.
    guarded(this, [&] { edtnome_->setText(store::nomecliente(dm_.banco(), codigo)); });
}

void Tfrmcompraex::typedDocument()
{
    const QString documento = edtdocumento_->text().trimmed();
    const int fornecedor = edtcodigocli_->text().toInt();
    // Without both a document and a supplier above 0, the purchase search opens instead.
    if (documento.isEmpty() || fornecedor <= 0) {
        findDocument();
        return;
    }
    std::optional<ex::DocumentoExpresso> doc;
    guarded(this, [&] { doc = ex::documentoExpresso(dm_.banco(), fornecedor, documento); });
    // A lookup that does not complete leaves the window as it is.
    if (!doc)
        return;
    // A non-empty recusa refuses the document: its text is the message, and the field is cleared
    // for retyping.
    if (!doc->recusa.isEmpty()) {
        beep();
        mensagem(doc->recusa, informacao, this);
        edtdocumento_->clear();
        ui::common::moveFocus(edtdocumento_);
        return;
    }
    // No purchase exists for this document yet; it is created by the first item entered.
    if (doc->novo()) {
        semCompra();
        return;
    }
    abre(doc->numero);
}

void Tfrmcompraex::findDocument()
{
    const int fornecedor = edtcodigocli_->text().toInt();
    const QString documento = edtdocumento_->text().trimmed();
    Tfrmbuscacompras busca(dm_.banco(), fornecedor, documento, this);
    std::optional<int> escolhida = busca.escolhe();
    // When the search is cancelled but a supplier and document were typed, the document is looked
    // up directly and its number taken when it is above 0.
    if (!escolhida && fornecedor > 0 && !documento.isEmpty())
        guarded(this, [&] {
            const ex::DocumentoExpresso doc = ex::documentoExpresso(dm_.banco(), fornecedor, documento);
            if (doc.numero > 0)
                escolhida = doc.numero;
        });
    // Still no purchase: the window goes on as a new one.
    if (!escolhida) {
        semCompra();
        return;
    }
    // The header comes from the chosen purchase, so the supplier and document fields can change to
    // that purchase's.
    guarded(this, [&] {
        const auto c = ex::headerOfPurchase(dm_.banco(), *escolhida);
        if (!c)
            return;
        edtcodigocli_->setText(c->value(QStringLiteral("codigo")).toString());
        edtnome_->setText(c->value(QStringLiteral("nome")).toString());
        edtdocumento_->setText(c->value(QStringLiteral("documento")).toString());
        abre(*escolhida);
    });
}

// The purchase is shown with its date, items, totals and note.
void Tfrmcompraex::abre(int numero)
{
    // Set before the guarded reads, so the note, totals and later items use this purchase even
    // when a read fails.
    numero_ = numero;
    guarded(this, [&] {
        const auto c = ex::headerOfPurchase(dm_.banco(), numero);
        if (c) {
            edtdata_->setText(c->value(QStringLiteral("emissao")).toDate().toString(formatoData));
            // Freight is read from the header's ICMS_VlFrete and shown with 2 decimals.
            edtvlfrete_->setText(Decimal::fromSql(c->value(QStringLiteral("ICMS_VlFrete"))).asShown(casasValor));
        }
        itens_->setWhere(ex::expressItems(numero));
        itens_->refresh();
    });
    // The note comes from the file access, outside the guarded database reads.
    edt_obs_->setPlainText(readPurchaseNote(services_.acesso, numero));
    pnprodutos_->show();
    showTotals();
    // The last item is selected; an empty list gives row -1.
    dbgridprodcompra_->goToRow(itens_->rowCount() - 1);
    ui::common::moveFocus(edtref_);
}

// numero_ back at 0 means lancaItem will create a purchase; the items panel is hidden and focus
// goes to the date to fill in the header.
void Tfrmcompraex::semCompra()
{
    numero_ = 0;
    itens_->clear();
    pnprodutos_->hide();
    ui::common::moveFocus(edtdata_);
}

// ---- product

void Tfrmcompraex::typedProduct()
{
    const QString texto = edtref_->text().trimmed();
    // An empty product field opens the product search instead.
    if (texto.isEmpty()) {
        findProduct();
        return;
    }
    std::optional<int> codigo;
    guarded(this, [&] {
        // chooseFound settles on one product from localizaproduto's matches; no product ends in
        // the message below.
        codigo = catalogue::chooseFound(dm_, services_.produtos,
                                              intake::localizaproduto(dm_.banco(), texto, true, true), this);
    });
    if (!codigo) {
        hideSimilars();
        beep();
        mensagem(msgProdutoNaoEncontrado, informacao, this);
        edtref_->clear();
        ui::common::moveFocus(edtref_);
        return;
    }
    showProductRow(*codigo);
}

void Tfrmcompraex::findProduct()
{
    catalogue::Tfrmbuscaprod busca(dm_, services_.produtos, this);
    busca.setFiltroprod({});
    if (const auto codigo = busca.escolhe())
        showProductRow(*codigo);
    else
        hideSimilars();
}

void Tfrmcompraex::showProductRow(int codigo)
{
    std::optional<QSqlRecord> p;
    guarded(this, [&] { p = ex::productOfRow(dm_.banco(), codigo); });
    // An unknown product hides the similar grid and leaves the row as it was.
    if (!p) {
        hideSimilars();
        return;
    }
    codigoProduto_ = codigo;
    // Reset so the higher-cost warning can show again for the new product.
    custoAvisado_.reset();
    edtref_->setText(p->value(QStringLiteral("ref")).toString());
    edtdescricao_->setText(p->value(QStringLiteral("descricao")).toString());
    edtun_->setText(p->value(QStringLiteral("un")).toString());
    // Quantity 1 and the registry cost prefill the row; the margin comes from the registry cost
    // and price, and the total is the cost rounded to 2 decimals because the quantity is 1.
    edtqtde_->setText(shown(1, casasQtde));
    edtcusto_->setText(produtoTexto(*p, "custo"));
    edtcustocadastro_->setText(produtoTexto(*p, "custo"));
    edtvendacadastro_->setText(produtoTexto(*p, "venda"));
    edtestoque_->setText(produtoTexto(*p, "qtde"));
    const Decimal custo = Decimal::fromSql(p->value(QStringLiteral("custo")));
    const Decimal venda = Decimal::fromSql(p->value(QStringLiteral("venda")));
    edtmargem_->setText(shown(store::marginOver({.custo = custo, .venda = venda}), casasValor));
    edttotal_->setText(shown(custo.rounded(casasValor), casasValor));
    guarded(this, [&] {
        grupo_.setSimilar(p->value(QStringLiteral("similar")).toString());
        similares_->refresh();
    });
    dbgridsimilar_->show();
    showLastPurchase(codigo);
    ui::common::moveFocus(edtqtde_);
}

void Tfrmcompraex::hideSimilars()
{
    dbgridsimilar_->hide();
}

void Tfrmcompraex::showLastPurchase(int codigo)
{
    // Cleared first, so a product never bought before shows no cost or date; the date is written
    // only when valid.
    edtultimocusto_->clear();
    edtdtcompra_->clear();
    guarded(this, [&] {
        if (const auto u = ex::latestPurchase(dm_.banco(), codigo)) {
            edtultimocusto_->setText(shown(u->custo, casasValor));
            if (u->data.isValid())
                edtdtcompra_->setText(u->data.toString(formatoData));
        }
    });
}

// ---- leaving a field

namespace {

// Rewriting a field with the text it holds would lose its selection (the field the user is
// moving into is rewritten as the other is left).
void reescreve(QLineEdit* campo, const QString& texto)
{
    if (campo->text() != texto)
        campo->setText(texto);
}

}  // namespace

Decimal Tfrmcompraex::valor(QLineEdit* campo, int casas) const
{
    // Text that does not parse counts as zero.
    return Decimal::fromShown(campo->text(), casas).value_or(Decimal());
}

void Tfrmcompraex::saiDe(QLineEdit* campo)
{
    try {
        // An invalid or unfilled date becomes today's.
        if (!QDate::fromString(edtdata_->text(), formatoData).isValid())
            reescreve(edtdata_, QDate::currentDate().toString(formatoData));
        const Decimal qtde = valor(edtqtde_, casasQtde);
        const Decimal custo = valor(edtcusto_, casasValor);
        // Quantity and cost are rewritten at 3 and 2 decimals.
        reescreve(edtqtde_, shown(qtde, casasQtde));
        reescreve(edtcusto_, shown(custo, casasValor));
        // Total = cost × quantity at 2 decimals: quantity 3 and cost 2,50 give 7,50.
        edttotal_->setText(shown(custo.times(qtde, casasValor), casasValor));
        Decimal venda = valor(edtvendacadastro_, casasValor);
        // Leaving the margin derives the sale price from cost and margin; leaving cost or sale
        // price derives the margin from cost and price; leaving any other field only reformats the
        // margin.
        if (campo == edtmargem_) {
            const Decimal margem = valor(edtmargem_, casasValor);
            venda = store::salePriceWithMargin({.custo = custo, .margem = margem}, casasValor);
            reescreve(edtmargem_, shown(margem, casasValor));
        } else if (campo == edtcusto_ || campo == edtvendacadastro_) {
            reescreve(edtmargem_, shown(store::marginOver({.custo = custo, .venda = venda}).rounded(casasValor), casasValor));
        } else {
            reescreve(edtmargem_, shown(valor(edtmargem_, casasValor), casasValor));
        }
        // Rewritten on every leave, but its value changes only in the margin branch.
        reescreve(edtvendacadastro_, shown(venda, casasValor));
        // Only when leaving the cost, and not for a cost already warned about: with a last
        // purchase at 8,00, a cost of 9,00 warns once, leaving again at 9,00 stays silent, and
        // changing to 9,50 warns again.
        if (campo == edtcusto_ && custo != custoAvisado_) {
            const Decimal ultimo = valor(edtultimocusto_, casasValor);
            // Said once for a price: passing through the field again does not repeat it.
            if (ultimo > Decimal() && ultimo < custo) {
                custoAvisado_ = custo;
                beep();
                mensagem(msgCustoMaisAlto, informacao, this);
                // The message takes focus away, so the focused field's text is selected again
                // afterwards.
                ui::common::reselectFocused(this);
            }
        }
    } catch (const std::overflow_error&) {
        beep();  // a value too large to hold: the fields stay as typed
    }
}

// ---- entering items

void Tfrmcompraex::lancaItem()
{
    // What was typed in the field the user is on counts as if the field were left.
    if (auto* campo = qobject_cast<QLineEdit*>(focusWidget()))
        saiDe(campo);
    ex::ExpressRow l;
    // The row sent to lancaritem carries the header (supplier, document, date, freight), the
    // product and its quantity, cost and price, and whether an existing item is being edited.
    l.fornecedor = edtcodigocli_->text().toInt();
    l.documento = edtdocumento_->text().trimmed();
    l.emissao = QDate::fromString(edtdata_->text(), formatoData);
    l.frete = valor(edtvlfrete_, casasValor);
    l.produto = codigoProduto_;
    l.valores = {valor(edtqtde_, casasQtde), valor(edtcusto_, casasValor), valor(edtvendacadastro_, casasValor)};
    l.edicao = edicaoItem_;
    std::optional<ex::Lancamento> r;
    // Entered through the workspace rather than the database handle the reads use.
    guarded(this, [&] { r = ex::lancaritem(dm_.workspace(), l); });
    // A refusal keeps the row as typed so it can be corrected.
    if (r && r->resultado == ex::Lancamento::Resultado::Recusado) {
        beep();
        mensagem(r->mensagem, informacao, this);
        // Only a purchase already open has totals to show again.
        if (numero_ > 0)
            showTotals();
    } else if (r) {
        // A purchase created by this call gets the note typed so far under its new number.
        if (r->compraNova)
            guarded(this, [&] { ex::guardaObs(services_.acesso, r->numero, edt_obs_->toPlainText()); });
        // The first item of a new purchase changes numero_, so the item query moves to the new
        // purchase.
        if (r->numero != numero_) {
            numero_ = r->numero;
            itens_->setWhere(ex::expressItems(numero_));
        }
        pnprodutos_->show();
        guarded(this, [this] { itens_->refresh(); });
        // When the product is already on the purchase, the user is told and that item is
        // remembered so it is selected below.
        if (r->resultado == ex::Lancamento::Resultado::JaExiste) {
            mensagem(r->mensagem, informacao, this);
            nroprodUso_ = r->item;
        }
        clearRow();
        showTotals();
        ui::common::moveFocus(edtref_);
    }
    // An edited or already listed item is selected again; otherwise the last row, which is also
    // what happens when the call does not complete.
    if (edicaoItem_ || (r && r->resultado == ex::Lancamento::Resultado::JaExiste))
        goToItem(nroprodUso_);
    else
        dbgridprodcompra_->goToRow(itens_->rowCount() - 1);
    // Cleared on every outcome, so the next entry is a new item unless editPurchaseItem runs
    // again.
    edicaoItem_ = false;
}

void Tfrmcompraex::clearRow()
{
    codigoProduto_ = 0;
    for (QLineEdit* e : {edtref_, edtdescricao_, edtun_})
        e->clear();
    // Quantity resets to 1 and the values to 0,00.
    edtqtde_->setText(shown(1, casasQtde));
    for (QLineEdit* e : {edtcusto_, edttotal_, edtultimocusto_, edtcustocadastro_, edtvendacadastro_, edtestoque_})
        e->setText(shown(0, casasValor));
    edtdtcompra_->clear();
    hideSimilars();
}

void Tfrmcompraex::showTotals()
{
    // Without an open purchase the totals keep what they showed.
    if (numero_ <= 0)
        return;
    guarded(this, [this] {
        const ex::Totais t = ex::refreshTotals(dm_.banco(), numero_);
        edttotalcusto_->setText(shown(t.custo, casasValor));
        edttotalvenda_->setText(shown(t.venda, casasValor));
        edttotallucro_->setText(shown(t.lucro, casasValor));
    });
}

int Tfrmcompraex::shownItem() const
{
    const QSqlRecord r = itens_->record(dbgridprodcompra_->currentRow());
    // 0 when no row is current.
    return r.isEmpty() ? 0 : r.value(QStringLiteral("item")).toInt();
}

void Tfrmcompraex::goToItem(int item)
{
    // Linear search by item number; no match leaves the selection as it is.
    for (int row = 0; row < itens_->rowCount(); ++row)
        if (itens_->record(row).value(QStringLiteral("item")).toInt() == item) {
            dbgridprodcompra_->goToRow(row);
            return;
        }
}

// ---- item buttons

void Tfrmcompraex::editPurchaseItem()
{
    const int item = shownItem();
    // No current item, nothing to edit.
    if (item == 0)
        return;
    std::optional<QSqlRecord> i;
    guarded(this, [&] { i = ex::purchaseItem(dm_.banco(), numero_, item); });
    if (!i)
        return;
    // Fills the product's registry values first; the item's own quantity, cost and price then
    // overwrite them.
    showProductRow(i->value(QStringLiteral("codigo")).toInt());
    if (codigoProduto_ == 0)
        return;
    // The next lancaItem edits this item and reselects it.
    edicaoItem_ = true;
    nroprodUso_ = item;
    const Decimal qtde = Decimal::fromSql(i->value(QStringLiteral("qtde")));
    const Decimal custo = Decimal::fromSql(i->value(QStringLiteral("custo")));
    const Decimal venda = Decimal::fromSql(i->value(QStringLiteral("venda")));
    edtqtde_->setText(shown(qtde, casasQtde));
    edtcusto_->setText(shown(custo, casasValor));
    edttotal_->setText(shown(custo.times(qtde, casasValor), casasValor));
    // The last-cost field takes the registry cost here, so the higher-cost check compares against
    // it.
    edtultimocusto_->setText(edtcustocadastro_->text());
    edtvendacadastro_->setText(shown(venda, casasValor));
    edtmargem_->setText(shown(store::marginOver({.custo = custo, .venda = venda}).rounded(casasValor), casasValor));
    ui::common::moveFocus(edtqtde_);
}

void Tfrmcompraex::estornaItem()
{
    const int row = dbgridprodcompra_->currentRow();
    const int item = shownItem();
    // Nothing is reversed unless an item is current and the user confirms; the refresh and totals
    // below run either way.
    if (item > 0 && mensagem(ex::perguntaEstornarItem, ui::common::pergunta, this))
        guarded(this, [&] { ex::estornaItem(dm_.banco(), numero_, item); });
    guarded(this, [this] { itens_->refresh(); });
    showTotals();
    // Stays on the same row index, or the new last row: deleting row 4 of 5 leaves 4 rows and
    // selects row 3.
    dbgridprodcompra_->goToRow(std::min(row, itens_->rowCount() - 1));
}

void Tfrmcompraex::itemLabel()
{
    const QSqlRecord r = itens_->record(dbgridprodcompra_->currentRow());
    // No current row, or a row without a product code, gets a message instead of the label window.
    if (r.isEmpty() || r.value(QStringLiteral("codigo")).isNull()) {
        mensagem(QStringLiteral("Nenhum ítem selecionado!"), informacao, this);
        return;
    }
    // The label window opens modally for the item's product code.
    guarded(this, [&] { labels::Tfrmetiquetadora(dm_, r.value(QStringLiteral("codigo")).toInt(), this).exec(); });
}

}  // namespace purchases
