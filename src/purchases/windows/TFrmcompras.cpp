/*
 * Shows the posted purchases in a modal window. In aplicar, the filter fields build a
 * lists::PostedPurchaseList, the KeyPagedModel fetches its pages from that list through the
 * readers set in the constructor, and the sum fields are filled from the same list. Moving the
 * grid's current row reloads the item grid and the signature line for that purchase. The first
 * showEvent calls limpar, which sets the current month and applies the filters, so nothing is
 * listed before the window is shown. Marks are kept per workstation name (terminal_), and after
 * each mark change rereadAtRow reloads the page around the current purchase instead of going back
 * to the top.
 */
#include "purchases/windows/TFrmcompras.h"

#include "purchases/billing/Acerto.h"
#include "purchases/billing/Marks.h"
#include "purchases/common/OperationLog.h"
#include "purchases/lists/NotasCanceladas.h"
#include "purchases/lists/PurchaseLists.h"
#include "purchases/reversal/Estornar.h"
#include "purchases/windows/MainWindowServices.h"
#include "purchases/windows/PurchaseGrids.h"
#include "purchases/windows/SignatureLabel.h"
#include "purchases/windows/SupplierChoice.h"
#include "purchases/windows/Tfrmnfcb.h"
#include "purchases/windows/Tfrmparcelamento.h"
#include "reports/windows/DanfeWindow.h"
#include "reports/windows/PurchaseReports.h"
#include "reports/windows/SalvaXml.h"
#include "store/access/Authorization.h"
#include "store/display/DisplayRules.h"
#include "store/helpers/Dates.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/SystemInfo.h"
#include "store/lookups/Lookups.h"
#include "store/session/Tdm.h"
#include "ui/common/Colours.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/WidgetPrompts.h"
#include "ui/common/WithName.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace purchases {

using ui::common::GridColumn;
using ui::common::guarded;
using ui::common::withName;

namespace {

// Used both when Enter on the code field finds nothing and when aplicar looks up typed text that
// matches no party.
const QString msgClienteNaoEncontrado = QStringLiteral("O cliente solicitado não foi encontrado !");

// Express purchases stand out: billed ones in bold green, pending ones red on yellow; a
// purchase marked here is sky blue.
const QColor verde{0, 128, 0};
const QColor vermelho{255, 0, 0};
const QColor amarelo{255, 255, 0};
// A purchase whose invoice the issuer cancelled after posting, to be reversed: above all else.
const QColor rosa{255, 170, 170};

// The purchase grid's columns, in display order. The number column has no title, and both dates
// use the mask "00/00/0000". The last two columns are not read from the list: each is computed per
// row from the record's lctofinanceiro or tipo field through the display rules.
QList<GridColumn> colunasCompras()
{
    return {
        {QStringLiteral("numero"), QString(), 50},
        {QStringLiteral("emissao"), QStringLiteral("Dt.Emissão"), 78, {}, false, false, QStringLiteral("00/00/0000")},
        {QStringLiteral("data"), QStringLiteral("Data"), 78, {}, false, false, QStringLiteral("00/00/0000")},
        {QStringLiteral("documento"), QStringLiteral("Documento"), 70},
        {QStringLiteral("ICMS_VlNF"), QStringLiteral("Valor R$"), 84},
        {QStringLiteral("codigo"), QStringLiteral("Código"), 50},
        {QStringLiteral("nome"), QStringLiteral("Nome / Razão Social"), 240},
        {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia"), 160},
        {QStringLiteral("despesas_acessorias_compra"), QStringLiteral("Despesas"), 70},
        {QStringLiteral("valor_adicional"), QStringLiteral("Outros"), 70},
        {QStringLiteral("chave"), QStringLiteral("Cjhave da NFe"), 300},
        {QStringLiteral("desc_financeiro"), QStringLiteral("Financeiro"), 70,
         [](const QSqlRecord& r, int) { return store::display::descFinanceiro(r.value(QStringLiteral("lctofinanceiro"))); }},
        {QStringLiteral("desc_tipo"), QStringLiteral("Tipo de compra"), 110,
         [](const QSqlRecord& r, int) { return store::display::descTipo(r.value(QStringLiteral("tipo"))); }},
    };
}

// Precedence is fixed by the order of the checks. A cancelled purchase is pink whatever else
// holds. A marked one is sky blue, even if it is express. Only an unmarked, pending express
// purchase gets yellow. Example: a billed express purchase that is marked shows a sky-blue
// background with bold green text, because foreground and bold ignore the marks. An invalid QColor
// leaves the grid's default colour.
void colore(ui::common::KeyPagedModel& m)
{
    m.rowBackground = [](const QSqlRecord& r) {
        if (lists::invoiceCancelled(r))
            return rosa;
        if (lists::marcada(r))
            return ui::common::colours::azulCeu;
        return lists::expressa(r) && !lists::faturada(r) ? amarelo : QColor();
    };
    m.rowForeground = [](const QSqlRecord& r) {
        if (!lists::expressa(r))
            return QColor();
        return lists::faturada(r) ? verde : vermelho;
    };
    m.rowBold = [](const QSqlRecord& r) { return lists::expressa(r) && lists::faturada(r); };
}

// Builds a row of radio buttons whose button ids are their positions in `itens`, and names each
// one as `nome` followed by its index, e.g. "rgtributado0". `inicial` must be a valid index, since
// QButtonGroup::button returns null for an unknown id.
QGroupBox* grupo(const char* nome, const QString& titulo, QButtonGroup* botoes, const QStringList& itens, int inicial)
{
    auto* g = withName(new QGroupBox(titulo), nome);
    auto* l = new QHBoxLayout(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i]);
        r->setObjectName(QLatin1String(nome) + QString::number(i));
        botoes->addButton(r, i);
        l->addWidget(r);
    }
    botoes->button(inicial)->setChecked(true);
    return g;
}

// Formats through double, then trims the spaces around the formatted text so the right-aligned
// fields line up.
QString texto(const store::Decimal& d)
{
    return store::formatavalor(d.toDouble()).trimmed();
}

}  // namespace

// The item grid is built with editado false, so it has no column for items changed by the user.
// terminal_ is this computer's name, and every mark and unmark is made under it.
TFrmcompras::TFrmcompras(store::Tdm& dm, MainWindowServices& services, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      services_(services),
      terminal_(store::nomecomputador()),
      compras_(new ui::common::KeyPagedModel(QStringLiteral("compra"), colunasCompras(), this)),
      itens_(grids::itens(dm.banco(), this, false)),
      dbgridcompras_(withName(new ui::common::DataGrid, "dbgridcompras")),
      dbgriddetalhesprodnf_(withName(new ui::common::DataGrid, "dbgriddetalhesprodnf")),
      lblassinatura_(new SignatureLabel),
      edtdti_(withName(ui::common::dateField(), "edtdti")),
      edtdtf_(withName(ui::common::dateField(), "edtdtf")),
      edtcodigo_(withName(new QLineEdit, "edtcodigo")),
      btbuscacli_(withName(ui::common::keyButton(QStringLiteral("...")), "btbuscacli")),
      edtnome_(withName(ui::common::displayOnly(), "edtnome")),
      tributado_(new QButtonGroup(this)),
      financeiro_(new QButtonGroup(this)),
      btaplicar_(withName(ui::common::keyButton(QStringLiteral("&Aplicar")), "btaplicar")),
      btlimpar_(withName(ui::common::keyButton(QStringLiteral("F11 - Limpar")), "btlimpar")),
      edtmarcados_(withName(ui::common::displayOnly(), "edtmarcados")),
      btabrir_(withName(ui::common::keyButton(QStringLiteral("ENTER  - Abrir")), "btabrir")),
      btimprimir_(withName(ui::common::keyButton(QStringLiteral("F5 - Listagem")), "btimprimir")),
      btoc_(withName(ui::common::keyButton(QStringLiteral("CTRL+P - Imprimir")), "btoc")),
      btdanfe_(withName(ui::common::keyButton(QStringLiteral("D - Imprimir DANFE")), "btdanfe")),
      btxml_(withName(ui::common::keyButton(QStringLiteral("CTRL+S - Salvar XML")), "btxml")),
      btestorna_(withName(ui::common::keyButton(QStringLiteral("F6 - Estornar")), "btestorna")),
      btfechar_(withName(ui::common::keyButton(QStringLiteral("F3 - Lançar marcação em Contas a Pagar")), "btfechar")),
      btmarca_(withName(ui::common::keyButton(QStringLiteral("Espaçador - Marca / Desmarca")), "btmarca")),
      btmarcatudo_(withName(ui::common::keyButton(QStringLiteral("CTRL+A - Marcar tudo")), "btmarcatudo")),
      btdesmarcatudo_(withName(ui::common::keyButton(QStringLiteral("CTRL+U - Desmarcar tudo")), "btdesmarcatudo")),
      btvolta_(withName(ui::common::keyButton(QStringLiteral("ESC - Voltar")), "btvolta"))
{
    setWindowTitle(QStringLiteral("Compras lançadas"));
    ui::common::digits(edtcodigo_);
    // Both groups start on index 2, "Tudo", so the first list has no type or billing restriction.
    rgtributado_ = grupo("rgtributado", QStringLiteral("Tipo de compra"), tributado_,
                         {QStringLiteral("&Normal"), QStringLiteral("&Expressa"), QStringLiteral("T&udo")}, 2);
    rgfinanceiro_ = grupo("rgfinanceiro", QStringLiteral("Financeiro"), financeiro_,
                          {QStringLiteral("&Lançada"), QStringLiteral("&Pendentes"), QStringLiteral("&Tudo")}, 2);
    colore(*compras_);
    // The model asks for the page after or before a key record. Until aplicar has built lista_,
    // both readers return nothing and the grid stays empty.
    compras_->setReaders([this](const QSqlRecord& l, int n) { return lista_ ? lista_->pageAfter(l, n) : QList<QSqlRecord>(); },
                         [this](const QSqlRecord& l, int n) { return lista_ ? lista_->pageBefore(l, n) : QList<QSqlRecord>(); });
    dbgridcompras_->setRowSource(compras_);
    dbgriddetalhesprodnf_->setRowSource(itens_);
    buildLayout();
    bindKeys();
    // Once shown: the invoices cancelled after posting that nobody was told of yet.
    QTimer::singleShot(0, this, [this] {
        guarded(this, [this] {
            ui::common::WidgetPrompts prompts(this);
            lists::warnCancellations(dm_.banco(), prompts);
        });
    });
}

TFrmcompras::~TFrmcompras() = default;

// The supplier column (2) takes all spare width. The "F10 - Filtragem" label matches the grid's
// F10 key, which moves focus to the start date.
QWidget* TFrmcompras::filtros()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(new QLabel(QStringLiteral("Dt.Inícial")), 0, 0);
    g->addWidget(edtdti_, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Dt.Final")), 0, 1);
    g->addWidget(edtdtf_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor / Emitente")), 0, 2);
    // The name shows whole: cliente.nome holds 40 characters.
    ui::common::fitLength(edtnome_, 40, ui::common::Holds::Capitals);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(edtcodigo_);
    fornecedor->addWidget(btbuscacli_);
    fornecedor->addWidget(edtnome_, 1);
    g->addLayout(fornecedor, 1, 2);
    g->addWidget(rgtributado_, 0, 3, 2, 1);
    g->addWidget(rgfinanceiro_, 0, 4, 2, 1);
    g->addWidget(btaplicar_, 1, 5);
    g->addWidget(btlimpar_, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("F10 - Filtragem")), 0, 5);
    g->setColumnStretch(2, 1);
    return w;
}

// The eight sum fields are added to somas_ in this order, and aplicar fills somas_ by index from a
// list in the same order. Reordering one without the other puts each sum in the wrong box.
// "Selecionados" stays outside somas_ and is set only by sumMarked.
QWidget* TFrmcompras::somas()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const QList<std::pair<const char*, QString>> campos{
        {"edtprod", QStringLiteral("Produtos R$")}, {"edticmsst", QStringLiteral("ICMS ST R$")},
        {"edtfrete", QStringLiteral("Frete R$")},   {"edtseguro", QStringLiteral("Seguro R$")},
        {"edtipi", QStringLiteral("IPI R$")},       {"edtdesconto", QStringLiteral("Descontos R$")},
        {"edttotal", QStringLiteral("Total R$")},   {"edtvaloricms", QStringLiteral("Valor ICMS R$")}};
    int i = 0;
    for (const auto& [nome, titulo] : campos) {
        QLineEdit* e = withName(ui::common::displayOnly(), nome);
        e->setAlignment(Qt::AlignRight);
        somas_ << e;
        g->addWidget(new QLabel(titulo), 0, i);
        g->addWidget(e, 1, i++);
    }
    edtmarcados_->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Selecionados R$")), 0, i);
    g->addWidget(edtmarcados_, 1, i);
    return w;
}

QWidget* TFrmcompras::botoes()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    const QList<QPushButton*> linha1{btabrir_, btimprimir_, btoc_, btdanfe_, btxml_, btestorna_, btvolta_};
    const QList<QPushButton*> linha2{btfechar_, btmarca_, btmarcatudo_, btdesmarcatudo_};
    for (int i = 0; i < linha1.size(); ++i)
        g->addWidget(linha1[i], 0, i);
    for (int i = 0; i < linha2.size(); ++i)
        g->addWidget(linha2[i], 1, i);
    return w;
}

// The splitter starts at 3:2, giving the purchases more height than the selected purchase's items.
void TFrmcompras::buildLayout()
{
    auto* divisor = new QSplitter(Qt::Vertical);
    divisor->addWidget(dbgridcompras_);
    divisor->addWidget(dbgriddetalhesprodnf_);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Compras baixadas")));
    layout->addWidget(filtros());
    layout->addWidget(somas());
    layout->addWidget(divisor, 1);
    layout->addWidget(lblassinatura_);
    layout->addWidget(botoes());
    resize(1280, 760);
}

// Grid keys are sent to the buttons, so a key and a click follow the same path. Both D and Shift+D
// print the DANFE. FieldKeys is given reject() as the window's way out.
void TFrmcompras::bindKeys()
{
    using ui::common::FieldKeys;
    auto* keys = new FieldKeys(this, [this] { reject(); });
    for (QLineEdit* e : {edtdti_, edtdtf_}) {
        keys->add(e);
        // Leaving a date field repairs invalid text at once, not only when aplicar runs.
        ui::common::onLeave(e, [this] { fixDates(); });
    }
    keys->add(edtcodigo_).onEnter(edtcodigo_, [this] { fornecedor(); });

    ui::common::DataGrid* g = dbgridcompras_;
    g->onKey(Qt::Key_Return, btabrir_);
    g->onKey(Qt::Key_Escape, btvolta_);
    g->onKey(Qt::Key_F3, btfechar_);
    g->onKey(Qt::Key_F5, btimprimir_);
    g->onKey(Qt::Key_F6, btestorna_);
    g->onKey(Qt::Key_F10, [this] { edtdti_->setFocus(); });
    g->onKey(Qt::Key_F11, btlimpar_);
    g->onKey(Qt::Key_Space, btmarca_);
    g->onKey((Qt::CTRL | Qt::Key_A).toCombined(), btmarcatudo_);
    g->onKey((Qt::CTRL | Qt::Key_U).toCombined(), btdesmarcatudo_);
    g->onKey(Qt::Key_D, btdanfe_);
    g->onKey((Qt::SHIFT | Qt::Key_D).toCombined(), btdanfe_);
    g->onKey((Qt::CTRL | Qt::Key_P).toCombined(), btimprimir_);
    g->onKey((Qt::CTRL | Qt::Key_S).toCombined(), btxml_);
    connect(g, &QAbstractItemView::doubleClicked, btabrir_, &QPushButton::click);
    // Every change of current row reloads the items and the signature line of the purchase now
    // under the cursor.
    connect(g, &ui::common::DataGrid::currentRowChanged, this, &TFrmcompras::purchaseChanged);

    connect(btaplicar_, &QPushButton::clicked, this, &TFrmcompras::aplicar);
    connect(btlimpar_, &QPushButton::clicked, this, &TFrmcompras::limpar);
    connect(btbuscacli_, &QPushButton::clicked, this, &TFrmcompras::findSupplier);
    // A click on either radio group applies the filters at once; there is no need to press
    // Aplicar.
    connect(tributado_, &QButtonGroup::idClicked, this, &TFrmcompras::aplicar);
    connect(financeiro_, &QButtonGroup::idClicked, this, &TFrmcompras::aplicar);
    connect(btabrir_, &QPushButton::clicked, this, &TFrmcompras::abrir);
    connect(btimprimir_, &QPushButton::clicked, this, &TFrmcompras::listagem);
    connect(btoc_, &QPushButton::clicked, this, &TFrmcompras::imprimir);
    connect(btdanfe_, &QPushButton::clicked, this, &TFrmcompras::danfe);
    connect(btxml_, &QPushButton::clicked, this, &TFrmcompras::xml);
    connect(btestorna_, &QPushButton::clicked, this, &TFrmcompras::estornar);
    connect(btfechar_, &QPushButton::clicked, this, &TFrmcompras::faturar);
    connect(btmarca_, &QPushButton::clicked, this, &TFrmcompras::marca);
    connect(btmarcatudo_, &QPushButton::clicked, this, &TFrmcompras::markAll);
    connect(btdesmarcatudo_, &QPushButton::clicked, this, &TFrmcompras::unmarkAll);
    connect(btvolta_, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the first show fills the list. Later shows keep the filters, the list and its position.
// entrou() reports whether the first show has happened.
void TFrmcompras::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (entrou_)
        return;
    entrou_ = true;
    limpar();
}

// ---- filters

lists::PurchasesFilter TFrmcompras::filtro() const
{
    // An empty code means no supplier filter. The checked ids are cast straight into the enums, so
    // the radio order set in the constructor must follow those enums' order.
    lists::PurchasesFilter f;
    f.de = store::dateFromText(edtdti_->text());
    f.ate = store::dateFromText(edtdtf_->text());
    if (!edtcodigo_->text().isEmpty())
        f.fornecedor = edtcodigo_->text().toInt();
    f.tipo = lists::PurchaseKind(tributado_->checkedId());
    f.financeiro = lists::Financeiro(financeiro_->checkedId());
    return f;
}

// Each bound is repaired on its own. For example, an empty final date becomes the last day of the
// current month, and a valid start date is left unchanged.
void TFrmcompras::fixDates()
{
    if (!store::datavalida(edtdti_->text()))
        edtdti_->setText(store::primeirodiames());
    if (!store::datavalida(edtdtf_->text()))
        edtdtf_->setText(store::ultimodiames());
}

void TFrmcompras::currentMonth()
{
    edtdti_->setText(store::primeirodiames());
    edtdtf_->setText(store::ultimodiames());
}

// Clears the period and the supplier but leaves both radio groups as they are, then applies the
// filters.
void TFrmcompras::limpar()
{
    currentMonth();
    fornecedor_.clear();
    edtcodigo_->clear();
    edtnome_->clear();
    aplicar();
}

// fixDates and checkSupplier run first so that filtro() reads valid dates and a supplier code that
// has already been looked up. purchaseChanged is called directly because moving to row 0 may not
// change the current row, and then no signal would fire. If building the list fails, lista_ keeps
// the previous list, and sumMarked and the focus below still run.
void TFrmcompras::aplicar()
{
    fixDates();
    checkSupplier();
    guarded(this, [this] {
        lista_ = std::make_unique<lists::PostedPurchaseList>(dm_.banco(), filtro(), terminal_);
        compras_->refresh();
        dbgridcompras_->goToRow(0);
        purchaseChanged(dbgridcompras_->currentRow());
        const lists::PurchaseSums s = lista_->somas();
        const QList<store::Decimal> valores{s.produtos, s.icmsst, s.frete, s.seguro, s.ipi, s.desconto, s.total,
                                            s.valoricms};
        for (int i = 0; i < somas_.size(); ++i)
            somas_[i]->setText(texto(valores[i]));
    });
    sumMarked();
    dbgridcompras_->setFocus();
}

// With no list yet, the field shows zero.
void TFrmcompras::sumMarked()
{
    guarded(this, [this] { edtmarcados_->setText(texto(lista_ ? lista_->sumMarked() : store::Decimal())); });
}

// The current record is kept as the key before the reload. The new page is read from it, and
// refreshFrom gives the row to return to, so marking does not move the cursor.
void TFrmcompras::rereadAtRow()
{
    if (!lista_)
        return;
    const QSqlRecord atual = shownPurchase();
    guarded(this, [&] {
        dbgridcompras_->goToRow(compras_->refreshFrom(lista_->pageFrom(atual, ui::common::KeyPagedModel::pageSize)));
    });
    sumMarked();
}

// A row with no record yields number 0, which empties the item grid and the signature line. Each
// update is guarded separately, so a failure in one still lets the other run.
void TFrmcompras::purchaseChanged(int row)
{
    const int numero = compras_->record(row).value(QStringLiteral("numero")).toInt();
    guarded(this, [&] { grids::showItems(*itens_, numero); });
    guarded(this, [&] { lblassinatura_->showPurchase(dm_.banco(), numero); });
}

QSqlRecord TFrmcompras::shownPurchase() const
{
    return compras_->record(dbgridcompras_->currentRow());
}

// 0 when the grid has no current row; the actions below use this as "no purchase".
int TFrmcompras::currentNumber() const
{
    return shownPurchase().value(QStringLiteral("numero")).toInt();
}

void TFrmcompras::recusa(const QString& motivo)
{
    ui::common::recusa(motivo, this);
}

// Enter on the code field: empty text applies the filters without a supplier, "0" opens the
// search, and any other text is looked up. If nothing is found, or the search is left without a
// choice, the refusal is shown and the field is cleared before the filters are applied.
void TFrmcompras::fornecedor()
{
    const QString typed = edtcodigo_->text();
    if (typed.isEmpty()) {
        aplicar();
        return;
    }
    std::optional<int> codigo;
    guarded(this, [&] {
        codigo = typed == QLatin1String("0") ? chooseSupplier(dm_, services_, this)
                                             : store::localizacliente(dm_.banco(), typed);
    });
    if (!codigo) {
        recusa(msgClienteNaoEncontrado);
        edtcodigo_->clear();
        edtnome_->clear();
        edtcodigo_->setFocus();
        return;
    }
    showSupplier(*codigo);
    aplicar();
}

// The search button only fills the fields. The list changes at the next aplicar, and checkSupplier
// will not repeat the lookup because fornecedor_ already matches.
void TFrmcompras::findSupplier()
{
    std::optional<int> codigo;
    guarded(this, [&] { codigo = chooseSupplier(dm_, services_, this); });
    if (codigo)
        showSupplier(*codigo);
}

void TFrmcompras::showSupplier(int codigo)
{
    // Recording the code here is what lets checkSupplier skip text it has already looked up.
    fornecedor_ = QString::number(codigo);
    edtcodigo_->setText(fornecedor_);
    guarded(this, [&] { edtnome_->setText(store::nomecliente(dm_.banco(), codigo)); });
}

// Text typed in the supplier field and applied without Enter (a click on a filter) is
// looked up as Enter would, a CNPJ or CPF included; it never filters as a number it is not.
void TFrmcompras::checkSupplier()
{
    const QString typed = edtcodigo_->text();
    if (typed.isEmpty() || typed == fornecedor_)
        return;
    std::optional<int> codigo;
    guarded(this, [&] { codigo = store::localizacliente(dm_.banco(), typed); });
    if (codigo) {
        showSupplier(*codigo);
        return;
    }
    // After the refusal the fields are cleared, so the aplicar that called this runs with no
    // supplier filter at all.
    recusa(msgClienteNaoEncontrado);
    fornecedor_.clear();
    edtcodigo_->clear();
    edtnome_->clear();
}

// ---- the current purchase

void TFrmcompras::abrir()
{
    // With no current purchase nothing opens. The purchase window is modal, and the list is not
    // reread after it closes.
    const int numero = currentNumber();
    if (!numero)
        return;
    guarded(this, [&] { Tfrmnfcb(dm_, services_.acesso, numero, this).exec(); });
}

// The sheet reads the purchases by the list's own selection, so it prints the rows and the
// sums the window shows.
void TFrmcompras::listagem()
{
    // The filters of the last applied list are used, not the fields' current text, which may have
    // been edited since. The fields are used only while no list exists.
    const lists::PurchasesFilter f = lista_ ? lista_->filtro() : filtro();
    reports::printListing(dm_, {f.de, f.ate, lists::purchasesCondition(f), lists::purchasesOrder()}, this);
}

void TFrmcompras::imprimir()
{
    reports::printPurchase(dm_, currentNumber(), this);
}

// Both say so themselves when no purchase is current.
void TFrmcompras::danfe()
{
    reports::imprimedanfe(dm_, currentNumber(), this);
}

void TFrmcompras::xml()
{
    reports::salvaxml(dm_, currentNumber(), this);
}

// Does nothing without a current purchase. When the reversal reports Unchanged, the list is kept
// as it is.
void TFrmcompras::estornar()
{
    const int numero = currentNumber();
    if (!numero)
        return;
    ReversalOutcome r = ReversalOutcome::Unchanged;
    guarded(this, [&] {
        ui::common::WidgetPrompts prompts(this);
        r = purchases::estornar(dm_.workspace(), OperationLog(dm_), prompts,
                                [this](int acesso) { return services_.authorization.temacesso(acesso); }, numero);
    });
    if (r == ReversalOutcome::Unchanged)
        return;
    // The list again, on its last purchase.
    aplicar();
    guarded(this, [this] {
        // A page before an empty key with one row is the list's last purchase; refreshFrom then
        // gives its row.
        const QList<QSqlRecord> ultima = lista_->pageBefore({}, 1);
        dbgridcompras_->goToRow(compras_->refreshFrom(ultima));
    });
}

// ---- marks and billing

void TFrmcompras::marca()
{
    const int numero = currentNumber();
    if (!numero)
        return;
    // The result starts as Desmarcada, so if the toggle fails no refusal message is shown. The
    // page is still reread in every case.
    billing::Marcacao m = billing::Marcacao::Desmarcada;
    guarded(this, [&] { m = billing::toggleMark(dm_.banco(), numero, terminal_); });
    if (m == billing::Marcacao::Recusada)
        recusa(billing::msgNaoMarcavel);
    rereadAtRow();
}

void TFrmcompras::markAll()
{
    if (!lista_)
        return;
    // Marks the purchases of the current list. unmarkAll below is given the workstation instead of
    // the list.
    guarded(this, [this] { billing::markAll(dm_.banco(), *lista_); });
    rereadAtRow();
}

void TFrmcompras::unmarkAll()
{
    guarded(this, [this] { billing::unmarkAll(dm_.banco(), terminal_); });
    rereadAtRow();
}

// With no list, the marked set is empty and refuseSettling decides what to say. An empty message
// means the marked purchases may be settled. The installment window gets the combined settlement,
// and the page is reread afterwards to show the new billing state.
void TFrmcompras::faturar()
{
    QList<QSqlRecord> marcadas;
    if (lista_)
        guarded(this, [&] { marcadas = lista_->marcadas(); });
    if (const QString r = billing::refuseSettling(marcadas); !r.isEmpty()) {
        recusa(r);
        return;
    }
    Tfrmparcelamento(dm_, services_, billing::acerto(marcadas), terminal_, this).exec();
    rereadAtRow();
}

}  // namespace purchases
