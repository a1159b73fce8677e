/*
 * A party search dialog: a paged grid over the cliente table, filled by releia() from the
 * PartyList's where and order clauses, with the current row's details copied into read-only fields
 * below it. Typing in the search field, an order button, the filter window, the registration
 * window and desfiltra() each change the list's state and then reread, trying to stay on a chosen
 * party. escolhe() clears the choice, runs the dialog modally and returns whatever chooseSplit()
 * left in escolhido_. The constructor restores the grid's column layout from a file in the working
 * folder, and done() saves it on every close.
 */
#include "parties/windows/Tfrmbuscacli.h"

#include "parties/registry/PaginaCliente.h"
#include "parties/windows/Tfrmcadcli.h"
#include "parties/windows/Tfrmfiltro.h"
#include "store/access/Access.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FormParts.h"
#include "ui/common/GridTyping.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/Placement.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace parties {

using ui::common::GridColumn;

namespace {

const QString layoutClientes = QStringLiteral("gridbuscaclita.cnf");
const QString msgNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a a operação !");

QList<GridColumn> colunas()
{
    return {{QStringLiteral("codigo"), QStringLiteral("Código"), 60},
            {QStringLiteral("nome"), QStringLiteral("Nome do Cliente"), 280},
            {QStringLiteral("fantasia"), QStringLiteral("Nome Fantasia"), 200},
            {QStringLiteral("fone"), QStringLiteral("Telefone(s)"), 120},
            {QStringLiteral("cnpj"), QStringLiteral("CPF / CNPJ"), 130}};
}

// The current party's fields shown below the grid, with their captions.
const QList<QPair<QString, QString>> detalhes{
    {QStringLiteral("codigo"), QStringLiteral("Código")},   {QStringLiteral("nome"), QStringLiteral("Nome")},
    {QStringLiteral("fantasia"), QStringLiteral("Fantasia")}, {QStringLiteral("endereco"), QStringLiteral("Endereço")},
    {QStringLiteral("numero"), QStringLiteral("Número")},   {QStringLiteral("complemento"), QStringLiteral("Complemento")},
    {QStringLiteral("bairro"), QStringLiteral("Bairro")},   {QStringLiteral("cep"), QStringLiteral("CEP")},
    {QStringLiteral("cidade"), QStringLiteral("Cidade")},   {QStringLiteral("uf"), QStringLiteral("UF")},
    {QStringLiteral("fone"), QStringLiteral("Telefone(s)")}, {QStringLiteral("email"), QStringLiteral("E-mail")},
    {QStringLiteral("cnpj"), QStringLiteral("CPF / CNPJ")}, {QStringLiteral("ie"), QStringLiteral("RG/Insc.Estadual")},
    {QStringLiteral("pagina"), QStringLiteral("Página da internet")}};

// The query selects every column in `detalhes`, comma-joined, so each grid row carries what
// showCurrent() and openWebPage() read. For the list above this gives
// "codigo,nome,fantasia,endereco,...,ie,pagina", 15 columns in all.
QString camposLidos()
{
    QStringList campos;
    for (const auto& d : detalhes)
        campos << d.first;
    return campos.join(QLatin1Char(','));
}

}  // namespace

Tfrmbuscacli::Tfrmbuscacli(store::Tdm& dm, registry::PartyServices servicos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      servicos_(std::move(servicos)),
      lista_(dm.banco()),
      clientes_(new ui::common::PagedQueryModel(dm.banco(), QStringLiteral("cliente"), colunas(), this)),
      dbgrid_(new ui::common::DataGrid),
      edtbusca_(new QLineEdit),
      rbcodigo_(new QRadioButton(QStringLiteral("F7 - Código"))),
      rbnome_(new QRadioButton(QStringLiteral("F8 - Nome"))),
      rbcnpj_(new QRadioButton(QStringLiteral("F9 - CPF / CNPJ"))),
      btok_(ui::common::keyButton(QStringLiteral("ENTER - Ok"))),
      btvoltar_(ui::common::keyButton(QStringLiteral("ESC - Voltar"))),
      btnovo_(ui::common::keyButton(QStringLiteral("INS - Novo"))),
      btaltera_(ui::common::keyButton(QStringLiteral("F2 - Alterar"))),
      btfiltro_(ui::common::keyButton(QStringLiteral("F10 - Filtragem"))),
      btdesfiltra_(ui::common::keyButton(QStringLiteral("F11 - Desfiltrar"))),
      btpagina_(ui::common::keyButton(QStringLiteral("...")))
{
    setWindowTitle(QStringLiteral("Pesquisa no Cadastro de Clientes"));
    setModal(true);
    dbgrid_->setObjectName(QStringLiteral("dbgridclientes"));
    edtbusca_->setObjectName(QStringLiteral("edtbusca"));
    rbcodigo_->setObjectName(QStringLiteral("rbcodigo"));
    rbnome_->setObjectName(QStringLiteral("rbnome"));
    rbcnpj_->setObjectName(QStringLiteral("rbcnpj"));
    btpagina_->setObjectName(QStringLiteral("btpagina"));
    btpagina_->setToolTip(QStringLiteral("Página da internet"));
    // One read-only field per detail, named "edt" plus the column (for example "edtcodigo"), is
    // kept in campos_ under its column, so showCurrent() can fill the fields by key.
    for (const auto& d : detalhes) {
        QLineEdit* e = ui::common::displayOnly();
        e->setObjectName(QStringLiteral("edt") + d.first);
        campos_.insert(d.first, e);
    }
    // Only the button is checked here. lista_.setOrdem() is not called until the user picks an
    // order.
    rbnome_->setChecked(true);
    dbgrid_->setRowSource(clientes_);
    buildLayout();
    bindKeys();
    dbgrid_->restoreLayout(layoutFile());
}

Tfrmbuscacli::~Tfrmbuscacli() = default;

void Tfrmbuscacli::buildLayout()
{
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Procurar por (F12 - Limpar )")));
    busca->addWidget(edtbusca_, 1);

    auto* ordem = new QGroupBox(QStringLiteral("Ordenação"));
    auto* ordens = new QHBoxLayout(ordem);
    auto* grupo = new QButtonGroup(this);
    // The order buttons take no focus, so keys keep going to the grid, where F7 to F9 are bound to
    // them.
    for (QRadioButton* rb : {rbcodigo_, rbnome_, rbcnpj_}) {
        rb->setFocusPolicy(Qt::NoFocus);
        grupo->addButton(rb);
        ordens->addWidget(rb);
    }
    busca->addWidget(ordem);

    auto* dados = new QGridLayout;
    int i = 0;
    for (const auto& d : detalhes) {
        // Three details per line, each a caption row over a field row. Detail i takes row (i/3)*2
        // for its caption and the next row for its field, in column i%3. For example, "pagina" (i
        // = 14) lands at rows 8 and 9, column 2.
        dados->addWidget(new QLabel(d.second), (i / 3) * 2, i % 3);
        dados->addWidget(campos_.value(d.first), (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    // After the loop i is the count, 15, so ((15-1)/3)*2+1 = 9: the page button sits in column 3,
    // on the last row of fields, beside the web page field.
    dados->addWidget(btpagina_, ((i - 1) / 3) * 2 + 1, 3);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btok_, btvoltar_, btnovo_, btaltera_, btfiltro_, btdesfiltra_})
        botoes->addWidget(b);
    botoes->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Pesquisa no cadastro de Clientes / Fornecedores")));
    layout->addLayout(busca);
    layout->addWidget(dbgrid_, 1);
    layout->addLayout(dados);
    layout->addLayout(botoes);
    resize(960, 640);
}

void Tfrmbuscacli::bindKeys()
{
    connect(btok_, &QPushButton::clicked, this, &Tfrmbuscacli::chooseSplit);
    connect(btvoltar_, &QPushButton::clicked, this, &Tfrmbuscacli::volta);
    connect(btnovo_, &QPushButton::clicked, this, [this] { openRegistration(true); });
    connect(btaltera_, &QPushButton::clicked, this, [this] { openRegistration(false); });
    connect(btfiltro_, &QPushButton::clicked, this, &Tfrmbuscacli::openFilter);
    connect(btdesfiltra_, &QPushButton::clicked, this, &Tfrmbuscacli::desfiltra);
    connect(btpagina_, &QPushButton::clicked, this, &Tfrmbuscacli::openWebPage);
    connect(rbcodigo_, &QRadioButton::clicked, this, [this] { ordena(search::Ordem::Codigo); });
    connect(rbnome_, &QRadioButton::clicked, this, [this] { ordena(search::Ordem::Nome); });
    connect(rbcnpj_, &QRadioButton::clicked, this, [this] { ordena(search::Ordem::Cnpj); });

    // Each key is bound to the button whose caption names it, so the keyboard and the mouse reach
    // the same slots.
    dbgrid_->onKey(Qt::Key_Return, btok_);
    dbgrid_->onKey(Qt::Key_Enter, btok_);
    dbgrid_->onKey(Qt::Key_Escape, btvoltar_);
    dbgrid_->onKey(Qt::Key_Insert, btnovo_);
    dbgrid_->onKey(Qt::Key_F2, btaltera_);
    dbgrid_->onKey(Qt::Key_F10, btfiltro_);
    dbgrid_->onKey(Qt::Key_F11, btdesfiltra_);
    dbgrid_->onKey(Qt::Key_F7, rbcodigo_);
    dbgrid_->onKey(Qt::Key_F8, rbnome_);
    dbgrid_->onKey(Qt::Key_F9, rbcnpj_);
    // Clearing the text emits textChanged, so F12 also rereads the list without a search.
    dbgrid_->onKey(Qt::Key_F12, [this] { edtbusca_->clear(); });
    connect(dbgrid_, &QAbstractItemView::doubleClicked, this, &Tfrmbuscacli::chooseSplit);

    new ui::common::GridTyping(edtbusca_, {dbgrid_});
    connect(edtbusca_, &QLineEdit::textChanged, this, &Tfrmbuscacli::searchTextChanged);
    // Every move of the cursor refills the detail fields.
    connect(dbgrid_, &ui::common::DataGrid::currentRowChanged, this, &Tfrmbuscacli::showCurrent);
}

QString Tfrmbuscacli::layoutFile() const
{
    // The layout file sits in the session's working folder, so each working folder keeps its own
    // column widths.
    return QDir(dm_.workingFolder()).filePath(layoutClientes);
}

std::optional<int> Tfrmbuscacli::escolhe()
{
    // The choice is cleared first, so a choice from an earlier showing is never returned when the
    // window closes some other way than chooseSplit().
    escolhido_.reset();
    exec();
    return escolhido_;
}

void Tfrmbuscacli::showEvent(QShowEvent* event)
{
    // The base handles the event first, then the window is centred and the list is read. The grid
    // takes focus last, so the keys go to it.
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { abre(); });
    dbgrid_->setFocus();
}

void Tfrmbuscacli::done(int result)
{
    // Saved on every close, whether through Ok, Esc or any other accept or reject.
    dbgrid_->saveLayout(layoutFile());
    QDialog::done(result);
}

void Tfrmbuscacli::abre()
{
    // The caller's filter is set again at each opening. A codigo_cliente_selecionado of 0 or less
    // means no party to stand on, so the first row is taken.
    lista_.setFiltro(filtro);
    releia(codigo_cliente_selecionado > 0 ? std::optional<int>(codigo_cliente_selecionado) : std::nullopt);
}

// The list read again under the current filter and order, standing on the party when it
// is listed, else on the first row.
void Tfrmbuscacli::releia(std::optional<int> codigo)
{
    clientes_->setQuery(camposLidos(), QStringLiteral("cliente"), lista_.where(), lista_.orderBy());
    clientes_->refresh();
    // A code that isn't listed, or no code, yields the first row. For example, a party the filter
    // leaves out puts the cursor at row 0.
    const int linha = codigo ? lista_.linha(*codigo) : -1;
    dbgrid_->goToRow(linha >= 0 ? linha : 0);
    // The details are refilled here as well, because the rows under the cursor changed with the
    // new query.
    showCurrent();
}

void Tfrmbuscacli::searchTextChanged(const QString& texto)
{
    // busca() gives the code to stand on for the typed text. When it gives nothing, releia() falls
    // back to the first row.
    ui::common::guarded(this, [&] { releia(lista_.busca(texto)); });
}

void Tfrmbuscacli::showCurrent()
{
    // The record's columns are the ones camposLidos() selected, so each detail field finds its
    // value by column name.
    const QSqlRecord atual = clientes_->record(dbgrid_->currentRow());
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        it.value()->setText(atual.value(it.key()).toString());
}

int Tfrmbuscacli::currentCode() const
{
    // A missing or non-numeric code converts to 0, which every caller here takes as no party.
    return clientes_->record(dbgrid_->currentRow()).value(QStringLiteral("codigo")).toInt();
}

void Tfrmbuscacli::ordena(search::Ordem ordem)
{
    // The code is taken before the order changes, because reordering moves the party to another
    // row.
    const int atual = currentCode();
    lista_.setOrdem(ordem);
    ui::common::guarded(this, [&] { releia(atual ? std::optional<int>(atual) : std::nullopt); });
}

void Tfrmbuscacli::chooseSplit()
{
    const int codigo = currentCode();
    // A row with code 0 still closes the window with accept(), but escolhe() then returns nothing.
    escolhido_ = codigo ? std::optional<int>(codigo) : std::nullopt;
    accept();
}

void Tfrmbuscacli::volta()
{
    escolhido_.reset();
    reject();
}

void Tfrmbuscacli::openRegistration(bool novo)
{
    // When temacesso is unset, access is denied. Both Novo and Alterar ask for alterarCliente.
    if (!temacesso || !temacesso(store::access::alterarCliente)) {
        ui::common::beep();
        ui::common::mensagem(msgNaoAutorizado, ui::common::informacao, this);
        return;
    }
    const int atual = currentCode();
    // Alterar with no party at the cursor does nothing and gives no message.
    if (!novo && !atual)
        return;
    Tfrmcadcli cadastro(dm_, servicos_, this);
    cadastro.novo = novo;
    // Novo passes code 0. The registration window's `codigo` is read back after exec(), below.
    cadastro.codigo = novo ? 0 : atual;
    cadastro.temacesso = temacesso;
    cadastro.exec();
    // The list is read again, on the party registered or edited.
    const int lido = cadastro.codigo ? cadastro.codigo : atual;
    ui::common::guarded(this, [&] { releia(lido ? std::optional<int>(lido) : std::nullopt); });
}

void Tfrmbuscacli::openFilter()
{
    // Voltou leaves everything as it was, Aplicado replaces the filter, and any other result
    // clears it. Either change rereads from the first row, because the old party may now be
    // filtered out.
    Tfrmfiltro filtro(this);
    const Tfrmfiltro::Resultado r = filtro.filtra();
    if (r == Tfrmfiltro::Voltou)
        return;
    if (r == Tfrmfiltro::Aplicado)
        lista_.setFiltro(filtro.condicao());
    else
        lista_.desfiltra();
    ui::common::guarded(this, [this] { releia(std::nullopt); });
}

void Tfrmbuscacli::desfiltra()
{
    // Unlike openFilter(), clearing the filter here keeps the cursor on the current party when it
    // is still listed.
    const int atual = currentCode();
    lista_.desfiltra();
    ui::common::guarded(this, [&] { releia(atual ? std::optional<int>(atual) : std::nullopt); });
}

void Tfrmbuscacli::openWebPage()
{
    const QString pagina = clientes_->record(dbgrid_->currentRow()).value(QStringLiteral("pagina")).toString();
    // When pageAddress gives no address, the user gets a beep and a message instead of a browser.
    const auto url = registry::pageAddress(pagina);
    if (!url) {
        ui::common::beep();
        ui::common::mensagem(registry::msgSemPagina, ui::common::informacao, this);
        return;
    }
    QDesktopServices::openUrl(*url);
}

}  // namespace parties
