/*
 * A modal dialog where the user reviews the cost, margin and sale price of one purchase item
 * (numero_, item_) and the options for writing them into the product. ativa loads an
 * ItemAdjustment, fills the product, invoice and registry fields and hands the Ajuste values to
 * mostra, which shows each value rounded while keeping the full value in valores_. Edits are
 * tracked in digitados_; when a field is left, a checkbox is toggled or a function key pressed,
 * aplica reads back only the typed fields through atuais, runs a rule such as fieldLeft,
 * leaveSalePrice or recalcula on the Ajuste and shows the result again. salva passes the final
 * Ajuste to saveAdjustment and accepts only when that call completes. A grid below lists the
 * products of the same similar group.
 */
#include "purchases/windows/Tfrmajusteprod.h"

#include "catalogue/windows/SimilarGroupModel.h"
#include "catalogue/windows/Tfrmcadprod.h"
#include "catalogue/windows/Tfrmhistprod.h"
#include "store/display/DisplayRules.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/Messages.h"
#include "ui/common/ReadOnlyLook.h"
#include "ui/common/WithName.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace purchases {

using ui::common::displayOnly;
using ui::common::GridColumn;
using ui::common::withName;

namespace {

// The columns the similar-group query selects; gradeSimilares shows all of them except codigo.
const QString colunasSimilares = QStringLiteral(
    "codigo,ref,barra,descricao,un,marca,qtde,custo,venda,data_ultima_compra,data_ultima_venda");

QList<GridColumn> gradeSimilares()
{
    return {{QStringLiteral("ref"), QStringLiteral("Referência"), 90},
            {QStringLiteral("barra"), QStringLiteral("Cod.Barras"), 110},
            {QStringLiteral("descricao"), QStringLiteral("Descrição"), 240},
            {QStringLiteral("un"), QStringLiteral("UN"), 35},
            {QStringLiteral("marca"), QStringLiteral("Marca / Fábrica"), 110},
            {QStringLiteral("qtde"), QStringLiteral("Estoque"), 70},
            {QStringLiteral("custo"), QStringLiteral("Custo R$"), 80},
            {QStringLiteral("venda"), QStringLiteral("Venda R$"), 80},
            {QStringLiteral("data_ultima_compra"), QStringLiteral("Ult.Compra"), 80},
            {QStringLiteral("data_ultima_venda"), QStringLiteral("Ult.Venda"), 80}};
}

// A value field the user types into: digits and the comma only. Some turn read-only.
QLineEdit* valueField()
{
    auto* e = new QLineEdit;
    ui::common::money(e, false);
    // Every input gets the read-only look handling at creation, since mostra can later make
    // edtmargem_ and edtvenda_ read-only.
    ui::common::readOnlyLook(e);
    return e;
}

QLineEdit* shownValue()
{
    QLineEdit* e = displayOnly();
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A field the record lacks, or a null value, gives an empty string, as QVariant::toString does for
// an invalid or null variant.
QString texto(const QSqlRecord& r, const char* field)
{
    return r.value(QLatin1String(field)).toString();
}

}  // namespace

Tfrmajusteprod::Tfrmajusteprod(store::Tdm& dm, int numero, int item, catalogue::ProductWindowServices produtos,
                               QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      cadastro_(std::move(produtos)),
      numero_(numero),
      item_(item),
      grupo_(dm.banco(), colunasSimilares),
      edtcustonfe_(withName(valueField(), "edtcustonfe")),
      edtfrete_(withName(valueField(), "edtfrete")),
      edtseguro_(withName(valueField(), "edtseguro")),
      edticmsst_(withName(valueField(), "edticmsst")),
      edtipi_(withName(valueField(), "edtipi")),
      edtdespesas_(withName(valueField(), "edtdespesas")),
      edtdesconto_(withName(valueField(), "edtdesconto")),
      edttotal_(withName(shownValue(), "edttotal")),
      edtqtde_(withName(valueField(), "edtqtde")),
      edtmargem_(withName(valueField(), "edtmargem")),
      edtvenda_(withName(valueField(), "edtvenda")),
      edtestoque_(withName(shownValue(), "edtestoque")),
      edtcustocadastro_(withName(shownValue(), "edtcustocadastro")),
      edtprecocadastro_(withName(shownValue(), "edtprecocadastro")),
      edtmargemcadastro_(withName(shownValue(), "edtmargemcadastro")),
      edttotalcustoestoque_(withName(shownValue(), "edttotalcustoestoque")),
      edtnovocusto_(withName(shownValue(), "edtnovocusto")),
      edtnovocustototal_(withName(shownValue(), "edtnovocustototal")),
      edtrefprod_(withName(displayOnly(), "edtrefprod")),
      edtdescprod_(withName(displayOnly(), "edtdescprod")),
      edtunprod_(withName(displayOnly(), "edtunprod")),
      edtmarcaprod_(withName(displayOnly(), "edtmarcaprod")),
      edtrefnfe_(withName(displayOnly(), "edtrefnfe")),
      edtdescnfe_(withName(displayOnly(), "edtdescnfe")),
      edtunnfe_(withName(displayOnly(), "edtunnfe")),
      cbcustomedio_(withName(new QCheckBox(QStringLiteral("F2 - Fazer custo médio")), "cbcustomedio")),
      cbmantermargem_(withName(new QCheckBox(QStringLiteral("F3 - Manter a margem do cadastro de produtos")),
                               "cbmantermargem")),
      cbatualizar_custo_(withName(new QCheckBox(QStringLiteral("F5 - Alterar o custo no cadastro de produtos")),
                                  "cbatualizar_custo")),
      cbatualizar_venda_(withName(new QCheckBox(QStringLiteral("F6 - Alterar o valor de venda  no cadastro de produtos")),
                                  "cbatualizar_venda")),
      similares_(new ui::common::KeyPagedModel(QStringLiteral("produtos"), gradeSimilares(), this)),
      dbgridsimilar_(withName(new ui::common::DataGrid, "dbgridsimilar")),
      btsalvar_(withName(ui::common::keyButton(QStringLiteral("&Salvar")), "btsalvar")),
      btcancelar_(withName(ui::common::keyButton(QStringLiteral("ESC - Cancelar")), "btcancelar")),
      bthistorico_(withName(ui::common::keyButton(QStringLiteral("F7 - Ver histórico do Produto")), "bthistorico")),
      btaltera_prod_(withName(ui::common::keyButton(QStringLiteral("F8 - Alterar cadastro do produto")),
                              "btaltera_prod"))
{
    setWindowTitle(QStringLiteral("Ajuste de preço e custo no cadastro de produtos"));
    setModal(true);
    // The model is tied to grupo_ once here; showProductRow later only changes grupo_'s similar
    // value and refreshes the model.
    catalogue::readSimilarGroup(*similares_, grupo_);
    dbgridsimilar_->setRowSource(similares_);
    // Without focus the grid stays out of the Enter order, so keys keep going to the value fields.
    dbgridsimilar_->setFocusPolicy(Qt::NoFocus);
    buildLayout();
    bindKeys();
}

Tfrmajusteprod::~Tfrmajusteprod() = default;

void Tfrmajusteprod::buildLayout()
{
    auto* produto = new QGroupBox(QStringLiteral("Informações do produto cadastrado"));
    auto* p = new QGridLayout(produto);
    p->addWidget(new QLabel(QStringLiteral("Referência")), 0, 0);
    p->addWidget(edtrefprod_, 1, 0);
    p->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 1);
    p->addWidget(edtdescprod_, 1, 1);
    p->addWidget(new QLabel(QStringLiteral("UN")), 0, 2);
    p->addWidget(edtunprod_, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Marca")), 0, 3);
    p->addWidget(edtmarcaprod_, 1, 3);
    p->setColumnStretch(1, 1);

    auto* nota = new QGroupBox(QStringLiteral("Informações do produto contido na NF de compra"));
    auto* n = new QGridLayout(nota);
    n->addWidget(new QLabel(QStringLiteral("Referência")), 0, 0);
    n->addWidget(edtrefnfe_, 1, 0);
    n->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 1);
    n->addWidget(edtdescnfe_, 1, 1);
    n->addWidget(new QLabel(QStringLiteral("UN")), 0, 2);
    n->addWidget(edtunnfe_, 1, 2);
    n->setColumnStretch(1, 1);

    // The fields the user types into, in their Enter order, then what they produce.
    const QList<std::pair<QString, QLineEdit*>> compra = {
        {QStringLiteral("Custo unit. de aquisição R$"), edtcustonfe_},
        {QStringLiteral("Frete R$"), edtfrete_},
        {QStringLiteral("Seguro R$"), edtseguro_},
        {QStringLiteral("ICMS ST R$"), edticmsst_},
        {QStringLiteral("IPI R$"), edtipi_},
        {QStringLiteral("Outras despesas R$"), edtdespesas_},
        {QStringLiteral("Desconto R$"), edtdesconto_},
        {QStringLiteral("Custo efetivo R$"), edttotal_},
        {QStringLiteral("Qtde"), edtqtde_},
        {QStringLiteral("Margem %"), edtmargem_},
        {QStringLiteral("Valor de venda R$"), edtvenda_}};
    const QList<std::pair<QString, QLineEdit*>> cadastro = {
        {QStringLiteral("Estoque"), edtestoque_},
        {QStringLiteral("Custo no cadastro R$"), edtcustocadastro_},
        {QStringLiteral("Preço do cadastro R$"), edtprecocadastro_},
        {QStringLiteral("Margem no cadastro %"), edtmargemcadastro_},
        {QStringLiteral("Custo do estoque R$"), edttotalcustoestoque_},
        {QStringLiteral("Novo custo unitário R$"), edtnovocusto_},
        {QStringLiteral("Novo custo do estoque R$"), edtnovocustototal_}};
    auto* valores = new QGridLayout;
    // Row i holds the i-th purchase value in columns 0 and 1 and the i-th registry value in
    // columns 3 and 4; the purchase list is longer, so its last four rows have nothing on the
    // right.
    for (int i = 0; i < compra.size(); ++i) {
        valores->addWidget(new QLabel(compra[i].first), i, 0);
        valores->addWidget(compra[i].second, i, 1);
    }
    for (int i = 0; i < cadastro.size(); ++i) {
        valores->addWidget(new QLabel(cadastro[i].first), i, 3);
        valores->addWidget(cadastro[i].second, i, 4);
    }
    // Column 2 stays empty and acts as a 24-pixel gap between the two groups.
    valores->setColumnMinimumWidth(2, 24);

    auto* escolhas = new QVBoxLayout;
    for (QCheckBox* c : {cbcustomedio_, cbmantermargem_, cbatualizar_custo_, cbatualizar_venda_}) {
        // Toggled by their keys; the focus stays in the field being typed.
        c->setFocusPolicy(Qt::NoFocus);
        escolhas->addWidget(c);
    }

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btsalvar_, btcancelar_, bthistorico_, btaltera_prod_})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(produto);
    layout->addWidget(nota);
    layout->addLayout(valores);
    layout->addLayout(escolhas);
    layout->addWidget(dbgridsimilar_, 1);
    layout->addLayout(botoes);
    resize(900, 700);
}

// The ten fields the user types into; the shown-only edttotal_ is not among them, so it is never
// added to FieldKeys, tracked in digitados_ or handled on leave.
QList<QLineEdit*> Tfrmajusteprod::editableFields() const
{
    return {edtcustonfe_, edtfrete_, edtseguro_, edticmsst_, edtipi_,   edtdespesas_,
            edtdesconto_, edtqtde_,  edtmargem_, edtvenda_};
}

void Tfrmajusteprod::bindKeys()
{
    // Escape in any field clicks Cancelar, which rejects without saving.
    auto* keys = new ui::common::FieldKeys(this, [this] { btcancelar_->click(); });
    for (QLineEdit* e : editableFields()) {
        keys->add(e);
        // textEdited is emitted only for user edits, not for setText, so digitados_ collects just
        // what the user typed since mostra last cleared it.
        connect(e, &QLineEdit::textEdited, this, [this, e] { digitados_.insert(e); });
        ui::common::onLeave(e, [this, e] { saiDe(e); });
    }
    // Enter on the sale price, the last field in Enter order, saves.
    keys->onEnter(edtvenda_, [this] { btsalvar_->click(); });
    connect(btsalvar_, &QPushButton::clicked, this, &Tfrmajusteprod::salva);
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(bthistorico_, &QPushButton::clicked, this, &Tfrmajusteprod::openHistory);
    connect(btaltera_prod_, &QPushButton::clicked, this, &Tfrmajusteprod::alteraProduto);
    // clicked is emitted only by the user, not by setChecked; alterna flips the box with
    // setChecked and runs recalcula itself, so a key toggle does not run the rule twice.
    for (QCheckBox* c : {cbcustomedio_, cbmantermargem_, cbatualizar_custo_, cbatualizar_venda_})
        connect(c, &QCheckBox::clicked, this, [this] { aplica(recalcula); });
}

void Tfrmajusteprod::keyPressEvent(QKeyEvent* event)
{
    // F2, F3, F5 and F6 flip a checkbox and recompute; F7 and F8 click their buttons so the same
    // slot runs as from the mouse.
    switch (event->key()) {
    case Qt::Key_F2: alterna(cbcustomedio_); break;
    case Qt::Key_F3: alterna(cbmantermargem_); break;
    case Qt::Key_F5: alterna(cbatualizar_custo_); break;
    case Qt::Key_F6: alterna(cbatualizar_venda_); break;
    case Qt::Key_F7: bthistorico_->click(); break;
    case Qt::Key_F8:
        // F8 does nothing while the sale price field has focus.
        if (focusWidget() != edtvenda_)
            btaltera_prod_->click();
        break;
    default: QDialog::keyPressEvent(event);
    }
}

bool Tfrmajusteprod::ajusta()
{
    // When the item cannot be loaded the message is shown by ativa and the window is never opened.
    if (!ativa())
        return false;
    return exec() == QDialog::Accepted;
}

bool Tfrmajusteprod::ativa()
{
    std::optional<ItemAdjustment> dados;
    // dados stays empty unless the guarded load completes with a value, so a failed load and a
    // missing product both end in the same message.
    ui::common::guarded(this, [&] { dados = loadAdjustment(dm_.banco(), numero_, item_); });
    if (!dados) {
        ui::common::beep();
        ui::common::mensagem(naoEPossivelAjustar, ui::common::informacao, this);
        return false;
    }
    // Kept for F7 and F8: openHistory and alteraProduto both use codigo_.
    codigo_ = dados->produto.value(QStringLiteral("codigo")).toInt();
    edtrefnfe_->setText(texto(dados->item, "refnfe"));
    edtdescnfe_->setText(texto(dados->item, "descricaonfe"));
    edtunnfe_->setText(texto(dados->item, "unnfe"));
    showProductRow(*dados);
    cbcustomedio_->setChecked(dados->valores.customedio);
    cbmantermargem_->setChecked(dados->valores.mantermargem);
    cbatualizar_custo_->setChecked(dados->valores.atualizarCusto);
    cbatualizar_venda_->setChecked(dados->valores.atualizarVenda);
    for (QLineEdit* e : editableFields())
        e->setText(QString());
    // mostra also resets digitados_ and sets margin and sale price read-only or not for these
    // values.
    mostra(dados->valores);
    // Focus starts on the acquisition cost with its text selected, so typing replaces it.
    edtcustonfe_->selectAll();
    edtcustonfe_->setFocus();
    return true;
}

void Tfrmajusteprod::showProductRow(const ItemAdjustment& dados)
{
    const QSqlRecord& p = dados.produto;
    edtrefprod_->setText(texto(p, "ref"));
    edtdescprod_->setText(texto(p, "descricao"));
    edtunprod_->setText(texto(p, "un"));
    edtmarcaprod_->setText(texto(p, "marca"));
    // Stock is shown with 3 decimals, cost and margin with 2; the sale price goes through the
    // display rule for produtos.venda so it looks as that column does elsewhere.
    edtestoque_->setText(dados.valores.estoque.asShown(3));
    edtcustocadastro_->setText(dados.valores.custoCadastro.asShown(2));
    edtprecocadastro_->setText(
        store::display::displayText(QStringLiteral("produtos"), QStringLiteral("venda"), p.value(QStringLiteral("venda")))
            .trimmed());
    edtmargemcadastro_->setText(dados.valores.margemCadastro.asShown(2));
    // Guarded on its own, so a failing similar-group refresh does not undo the fields already
    // filled.
    ui::common::guarded(this, [&] {
        grupo_.setSimilar(texto(p, "similar"));
        similares_->refresh();
    });
}

QList<Tfrmajusteprod::ValueField> Tfrmajusteprod::camposValor() const
{
    // Each field is paired with the Ajuste member it shows and its decimals: 3 for the quantity, 2
    // for every other value. The shown-only totals are listed so mostra writes them too; atuais
    // reads back only members in digitados_, which shown-only fields never enter.
    return {{edtcustonfe_, &Ajuste::custo, 2},
            {edtfrete_, &Ajuste::frete, 2},
            {edtseguro_, &Ajuste::seguro, 2},
            {edticmsst_, &Ajuste::icmsst, 2},
            {edtipi_, &Ajuste::ipi, 2},
            {edtdespesas_, &Ajuste::despesas, 2},
            {edtdesconto_, &Ajuste::desconto, 2},
            {edttotal_, &Ajuste::total, 2},
            {edtqtde_, &Ajuste::qtde, 3},
            {edtmargem_, &Ajuste::margem, 2},
            {edtvenda_, &Ajuste::venda, 2},
            {edttotalcustoestoque_, &Ajuste::totalCustoEstoque, 2},
            {edtnovocusto_, &Ajuste::novoCusto, 2},
            {edtnovocustototal_, &Ajuste::novoCustoTotal, 2}};
}

Ajuste Tfrmajusteprod::atuais()
{
    // Only fields typed into since the last mostra are parsed; the others keep the exact value in
    // valores_. If custo holds 10.456 and shows 10,46 without being typed into, it stays 10.456
    // rather than becoming 10.46.
    for (const ValueField& c : camposValor())
        if (digitados_.contains(c.campo)) {
            // Text that does not parse is taken as zero.
            valores_.*c.valor = Decimal::fromShown(c.campo->text()).value_or(Decimal());
            // valores_.digitados records which members the user typed; mostra clears it again.
            valores_.digitados.push_back(c.valor);
        }
    // Emptied so the next call does not read the same text a second time.
    digitados_.clear();
    valores_.customedio = cbcustomedio_->isChecked();
    valores_.mantermargem = cbmantermargem_->isChecked();
    valores_.atualizarCusto = cbatualizar_custo_->isChecked();
    valores_.atualizarVenda = cbatualizar_venda_->isChecked();
    return valores_;
}

// Each field shows its value rounded to its decimals; the value held stays whole, so what
// the user does not type is saved as it was.
void Tfrmajusteprod::mostra(const Ajuste& a)
{
    valores_ = a;
    // The held list of typed members starts empty for each set of values shown.
    valores_.digitados.clear();
    for (const ValueField& c : camposValor())
        c.campo->setText((valores_.*c.valor).asShown(c.casas));
    // Cleared after the loop; setText emits no textEdited, so no field shown here counts as typed.
    digitados_.clear();
    // Margin and sale price are locked or unlocked together by the same flag.
    edtmargem_->setReadOnly(a.marginReadOnly());
    edtvenda_->setReadOnly(a.marginReadOnly());
}

void Tfrmajusteprod::aplica(void (*regra)(Ajuste&))
{
    // atuais has already moved the typed values into valores_ and emptied digitados_ before the
    // rule runs, so after an overflow valores_ holds them even though the rule's result is
    // dropped.
    Ajuste a = atuais();
    try {
        // The rule works on a copy; only a completed result reaches mostra.
        regra(a);
    } catch (const std::overflow_error&) {
        // A result too large to hold is refused: the fields stay as they are.
        ui::common::beep();
        return;
    }
    mostra(a);
}

void Tfrmajusteprod::saiDe(QObject* campo)
{
    // The sale price has its own rule; every other editable field shares fieldLeft.
    if (campo == edtvenda_)
        aplica(leaveSalePrice);
    else
        aplica(fieldLeft);
}

void Tfrmajusteprod::alterna(QCheckBox* caixa)
{
    // Flipped here rather than by click(), so the clicked connection does not run and recalcula
    // runs once.
    caixa->setChecked(!caixa->isChecked());
    aplica(recalcula);
}

void Tfrmajusteprod::salva()
{
    // What was typed in the field the user is on counts as if the field were left.
    if (QWidget* f = focusWidget(); editableFields().contains(qobject_cast<QLineEdit*>(f)))
        saiDe(f);
    // Read after saiDe so the rule for the field being left has already run.
    const Ajuste a = atuais();
    bool salvo = false;
    ui::common::guarded(this, [&] {
        saveAdjustment(dm_.banco(), numero_, item_, a);
        // salvo is set only when saveAdjustment returns, so when it does not complete the window
        // stays open with the values typed.
        salvo = true;
    });
    if (salvo)
        accept();
}

void Tfrmajusteprod::alteraProduto()
{
    // The product must still be available before its registration window opens; otherwise the user
    // is told and nothing else happens.
    bool existe = false;
    ui::common::guarded(this, [&] {
        existe = productAvailable(dm_.banco(), codigo_);
    });
    if (!existe) {
        ui::common::beep();
        ui::common::mensagem(erroCadastroDoProduto, ui::common::informacao, this);
        return;
    }
    catalogue::Tfrmcadprod cadastro(dm_, cadastro_, false, false, codigo_, this);
    cadastro.cadastra();
    bool atualizado = false;
    // After the registration window closes, the item is refreshed from the product; when that
    // reports a change, ativa refills the whole window, replacing values typed so far, and if the
    // product can no longer be loaded the dialog rejects.
    ui::common::guarded(this, [&] { atualizado = refreshItemFromProduct(dm_.banco(), numero_, item_, codigo_); });
    if (atualizado && !ativa())
        reject();
}

void Tfrmajusteprod::openHistory()
{
    // codigo_ stays 0 until ativa has loaded a product.
    if (codigo_ == 0) {
        ui::common::noProductForHistory(this);
        return;
    }
    catalogue::Tfrmhistprod janela(dm_, codigo_, this);
    janela.mostra();
}

}  // namespace purchases
