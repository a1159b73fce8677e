/*
 * A registration window for one party. One page holds the main fields with the notes beside them;
 * a second page holds the party's contacts once the party is saved. abre() loads the party named
 * by `codigo` unless `novo` is set. salva() checks the CNPJ against other parties, writes through
 * salvacli(), then either closes (when editing) or moves to the contacts page (when new). Lookups
 * by document, CEP, city, SEFAZ and RFB write through poe(), which records values too long for
 * their field, and warnCuts() reports those once per lookup. The contacts page switches a stack
 * between the grid and an edit form, and adding or deleting a contact first makes sure the party
 * is saved.
 */
#include "parties/windows/Tfrmcadcli.h"

#include "parties/registry/CamposCliente.h"
#include "parties/registry/Contatos.h"
#include "parties/registry/DocumentoCliente.h"
#include "parties/registry/NotasCliente.h"
#include "parties/queries/ConfNf.h"
#include "parties/search/CityList.h"
#include "parties/windows/Tfrmbuscacidades.h"
#include "parties/windows/Tfrmbuscacnpjsefaz.h"
#include "parties/windows/Tfrmconsultacnpjcaptcha.h"
#include "store/access/Access.h"
#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/documents/StateRegistration.h"
#include "store/helpers/Text.h"
#include "store/lookups/Lookups.h"
#include "store/schema/Schema.h"
#include "store/session/Tdm.h"
#include "ui/common/DataGrid.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldLeave.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/Placement.h"
#include "ui/common/WindowKey.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parties {

using registry::PartyRecord;

namespace {

const QString layoutContatos = QStringLiteral("gridcontatoscadcli.cnf");
const QString msgNaoAutorizado = QStringLiteral("Usuário não autorizado a realizar a operação !!");
const QString msgExcluir = QStringLiteral("O cadastro selecionado será excluído ?!");
const QString formatoData = QStringLiteral("dd/MM/yyyy");
const QString msgCortado = QStringLiteral("A resposta não coube inteira e foi cortada em: ");
const QString msgCepSemServico =
    QStringLiteral("O endereço do CEP não foi consultado: o serviço de consulta não está configurado.");
const QString msgObsNaoGravada = QStringLiteral(
    "O cadastro foi gravado, mas não as observações (o servidor de arquivos está ativo?). O texto continua na janela.");
const QString msgRfbNaoConfigurada =
    QStringLiteral("A consulta de CNPJ não está configurada: falta o endereço URLConsultaCNPJ em confnf.xml.");

// The main fields: column, caption, entry limit and whether typing goes to small letters.
struct Campo {
    const char* coluna;
    const char* rotulo;
    int limite;
    bool minusculas;
};

// The order here is both the form's row order and, through campo() and ordem_, the order in which
// bindKeys() adds the fields to the key handling.
const Campo camposPrincipais[] = {
    {"id", "ID - Código EAN13", 40, false},
    {"nome", "Nome", 80, false},
    {"fantasia", "Nome fantasia / Apelido", 60, false},
    {"cep", "CEP", 9, false},
    {"endereco", "Endereço", 50, false},
    {"numero", "Número", 8, false},
    {"complemento", "Complemento", 10, false},
    {"bairro", "Bairro", 30, false},
    {"referencia", "Referência  do endereço", 40, false},
    {"cidade", "Cidade", 30, false},
    {"uf", "UF", 2, false},
    {"cnpj", "CPF/CNPJ", 20, false},
    {"ie", "RG/Insc.Estadual", 20, false},
    {"fone", "Telefone(s)", 40, false},
    {"email", "E-mail", 60, true},
    {"email_nfe", "E-mail para receber XML da NFE", 60, true},
    {"email_financeiro", "E-mail de cobrança", 60, true},
    {"contato", "Contato", 40, false},
    {"pagina", "Página da internet", 40, true},
};

QList<ui::common::GridColumn> colunasContatos()
{
    return {{QStringLiteral("nome"), QStringLiteral("Nome do contato"), 220},
            {QStringLiteral("telefone"), QStringLiteral("Telefone"), 110},
            {QStringLiteral("email"), QStringLiteral("Email"), 200},
            {QStringLiteral("descricao"), QStringLiteral("Descrição"), 200}};
}

// A field takes no more than its column holds, whatever the form's own limit says.
int limiteDa(const QString& tabela, const QString& coluna, int limite)
{
    // A width of 0 or less is ignored and the form's limit stands. Otherwise the smaller wins: for
    // example, a form limit of 80 on a 60-wide column gives 60.
    const int largura = store::schema::columnWidth(tabela, coluna);
    return largura > 0 ? std::min(limite, largura) : limite;
}

QLineEdit* editor(const QString& nome, int limite, bool minusculas)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setMaxLength(limite);
    // Every editor forces a case: small letters where asked (the mail and page fields), capitals
    // for everything else.
    minusculas ? ui::common::lowerCase(e) : ui::common::capitals(e);
    return e;
}

}  // namespace

Tfrmcadcli::Tfrmcadcli(store::Tdm& dm, registry::PartyServices servicos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      servicos_(std::move(servicos)),
      edtcodigo_(ui::common::displayOnly()),
      edtdatacadastro_(new QLineEdit),
      edtprocura_(editor(QStringLiteral("edtprocura"), 20, false)),
      cbcliente_(new QCheckBox(QStringLiteral("F5 - Cliente"))),
      cbfornecedor_(new QCheckBox(QStringLiteral("F6 - Fornecedor"))),
      cbalerta_(new QCheckBox(QStringLiteral("CTRL+A - Lembrete"))),
      memoobs_(new QPlainTextEdit),
      paginas_(new QTabWidget),
      contatosPilha_(new QStackedWidget),
      contatosModelo_(new ui::common::PagedQueryModel(dm.banco(), QStringLiteral("cliente1"), colunasContatos(), this)),
      dbgridcontatos_(new ui::common::DataGrid),
      btprocura_(ui::common::keyButton(QStringLiteral("Procurar cadastro"))),
      btsefaz_(ui::common::keyButton(QStringLiteral("Consultar SEFAZ"))),
      btrfb_(ui::common::keyButton(QStringLiteral("Consultar RFB"))),
      btcep_(ui::common::keyButton(QStringLiteral("..."))),
      btcidade_(ui::common::keyButton(QStringLiteral("..."))),
      btsalvar_(ui::common::keyButton(QStringLiteral("&Salvar"))),
      btnovocontato_(ui::common::keyButton(QStringLiteral("INS - Novo"))),
      btalteracontato_(ui::common::keyButton(QStringLiteral("ENTER - Alterar"))),
      btapagacontato_(ui::common::keyButton(QStringLiteral("DEL - Apagar"))),
      btsalvacontato_(ui::common::keyButton(QStringLiteral("&Salvar"))),
      btcancelacontato_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    setWindowTitle(QStringLiteral("Cadastro de Cliente / Fornecedor"));
    setModal(true);
    edtcodigo_->setObjectName(QStringLiteral("edtcodigo"));
    edtdatacadastro_->setObjectName(QStringLiteral("edtdatacadastro"));
    edtdatacadastro_->setInputMask(QStringLiteral("99/99/9999"));
    cbcliente_->setObjectName(QStringLiteral("cbcliente"));
    cbfornecedor_->setObjectName(QStringLiteral("cbfornecedor"));
    cbalerta_->setObjectName(QStringLiteral("cbalerta"));
    memoobs_->setObjectName(QStringLiteral("memoobs"));
    paginas_->setObjectName(QStringLiteral("paginas"));
    dbgridcontatos_->setObjectName(QStringLiteral("dbgridcontatos"));
    btprocura_->setObjectName(QStringLiteral("btprocura"));
    btsefaz_->setObjectName(QStringLiteral("btsefaz"));
    btrfb_->setObjectName(QStringLiteral("btrfb"));
    btcep_->setObjectName(QStringLiteral("btcep"));
    btcep_->setToolTip(QStringLiteral("Pesquisar o CEP no site de CEP LIVRE"));
    btcidade_->setObjectName(QStringLiteral("btcidade"));
    btcidade_->setToolTip(QStringLiteral("Consulta cidade na base de dado local"));
    btsalvar_->setObjectName(QStringLiteral("btsalvar"));
    btsalvacontato_->setObjectName(QStringLiteral("btsalvacontato"));
    for (const Campo& c : camposPrincipais)
        campo(QLatin1String(c.coluna), c.limite, c.minusculas);
    // The id field is shown but never typed into. salvacli() puts the saved value back into it.
    campos_.value(QStringLiteral("id"))->setReadOnly(true);
    // Número accepts digits only.
    campos_.value(QStringLiteral("numero"))
        ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    for (const char* c : {"nome", "descricao", "telefone", "email"}) {
        const QString coluna = QLatin1String(c);
        // Each contact field has its own limit (nome 80, descricao 40, telefone 15, email 60),
        // which limiteDa then caps to the cliente1 column width.
        const int limite = coluna == QLatin1String("nome") ? 80 : coluna == QLatin1String("descricao") ? 40
                           : coluna == QLatin1String("telefone")                                    ? 15
                                                                                                    : 60;
        // Of the contact fields, only the email takes small letters.
        contato_.insert(coluna, editor(QStringLiteral("edtcontato") + coluna, limiteDa(QStringLiteral("cliente1"), coluna, limite),
                                       coluna == QLatin1String("email")));
    }
    // A new party starts as both client and supplier. mostra() overwrites both marks for an
    // existing one.
    cbcliente_->setChecked(true);
    cbfornecedor_->setChecked(true);
    dbgridcontatos_->setRowSource(contatosModelo_);
    buildLayout();
    bindKeys();
    bindContactKeys();
    dbgridcontatos_->restoreLayout(layoutFile());
}

Tfrmcadcli::~Tfrmcadcli() = default;

QLineEdit* Tfrmcadcli::campo(const QString& coluna, int limite, bool minusculas)
{
    // Each main field is named "edt" plus its column, has its limit capped by the cliente column,
    // and goes into ordem_, the list that bindKeys() walks.
    QLineEdit* e = editor(QStringLiteral("edt") + coluna, limiteDa(QStringLiteral("cliente"), coluna, limite), minusculas);
    campos_.insert(coluna, e);
    ordem_ << e;
    return e;
}

void Tfrmcadcli::buildLayout()
{
    paginas_->addTab(registrationPage(), QStringLiteral("Cadastro"));
    contatos_ = contactsPage();
    paginas_->addTab(contatos_, QStringLiteral("Contatos"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paginas_, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btsalvar_);
    layout->addLayout(botoes);
    resize(900, 640);
}

QWidget* Tfrmcadcli::registrationPage()
{
    auto* pagina = new QWidget;
    auto* procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procurar CNPJ / CPF")));
    procura->addWidget(edtprocura_, 1);
    procura->addWidget(btprocura_);
    procura->addWidget(btsefaz_);
    procura->addWidget(btrfb_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), edtcodigo_);
    for (const Campo& c : camposPrincipais) {
        QLineEdit* e = campos_.value(QLatin1String(c.coluna));
        // CEP and Cidade each share their form row with a lookup button.
        if (e == campos_.value(QStringLiteral("cep")) || e == campos_.value(QStringLiteral("cidade"))) {
            auto* linha = new QHBoxLayout;
            linha->addWidget(e, 1);
            linha->addWidget(e == campos_.value(QStringLiteral("cep")) ? btcep_ : btcidade_);
            form->addRow(QString::fromUtf8(c.rotulo), linha);
        } else {
            form->addRow(QString::fromUtf8(c.rotulo), e);
        }
    }
    form->addRow(QStringLiteral("Dt. Cadastro"), edtdatacadastro_);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* cb : {cbcliente_, cbfornecedor_, cbalerta_}) {
        // The marks take no focus. F5, F6 and Ctrl+A toggle them instead.
        cb->setFocusPolicy(Qt::NoFocus);
        marcas->addWidget(cb);
    }
    form->addRow(marcas);

    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(procura);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(form, 3);
    corpo->addWidget(memoobs_, 2);
    layout->addLayout(corpo);
    return pagina;
}

QWidget* Tfrmcadcli::contactsPage()
{
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->addWidget(dbgridcontatos_, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnovocontato_, btalteracontato_, btapagacontato_})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);

    auto* edicao = new QWidget;
    auto* e = new QVBoxLayout(edicao);
    e->addWidget(ui::common::heading(QStringLiteral("Edição de Contato")));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), contato_.value(QStringLiteral("nome")));
    form->addRow(QStringLiteral("Descrição do contato"), contato_.value(QStringLiteral("descricao")));
    form->addRow(QStringLiteral("Telefone"), contato_.value(QStringLiteral("telefone")));
    form->addRow(QStringLiteral("Email"), contato_.value(QStringLiteral("email")));
    e->addLayout(form);
    auto* acoes = new QHBoxLayout;
    acoes->addStretch();
    acoes->addWidget(btsalvacontato_);
    acoes->addWidget(btcancelacontato_);
    e->addLayout(acoes);
    e->addStretch();

    // Stack index 0 is the list and index 1 the edit form. The contact methods switch between them
    // by index.
    contatosPilha_->addWidget(lista);
    contatosPilha_->addWidget(edicao);
    return contatosPilha_;
}

void Tfrmcadcli::bindKeys()
{
    connect(btprocura_, &QPushButton::clicked, this, &Tfrmcadcli::lookUpDocument);
    connect(btsefaz_, &QPushButton::clicked, this, &Tfrmcadcli::querySefaz);
    connect(btrfb_, &QPushButton::clicked, this, &Tfrmcadcli::queryRfb);
    connect(btcep_, &QPushButton::clicked, this, &Tfrmcadcli::consultaCep);
    connect(btcidade_, &QPushButton::clicked, this, [this] { chooseCity({}); });
    connect(btsalvar_, &QPushButton::clicked, this, &Tfrmcadcli::salva);

    auto* keys = new ui::common::FieldKeys(this, [this] { reject(); });
    // Enter in the search field runs the document lookup. The main fields and the date follow, in
    // ordem_ order.
    keys->add(edtprocura_).onEnter(edtprocura_, [this] { lookUpDocument(); });
    for (QLineEdit* e : ordem_)
        keys->add(e);
    keys->add(edtdatacadastro_);
    // Enter in CEP looks up the address, then moves to Endereço whether or not the lookup filled
    // it.
    keys->onEnter(campos_.value(QStringLiteral("cep")), [this] {
        consultaCep();
        campos_.value(QStringLiteral("endereco"))->setFocus();
    });
    // Enter in Cidade matches the typed name against the local city table.
    keys->onEnter(campos_.value(QStringLiteral("cidade")), [this] { typedCity(); });

    // Leaving any main field replaces an invalid or blank registration date with today's, so the
    // date is set before saving.
    for (QLineEdit* e : ordem_)
        ui::common::onLeave(e, [this] { checkDate(); });
    // The document and registration checks run when their fields lose focus.
    ui::common::onLeave(campos_.value(QStringLiteral("cnpj")), [this] { checkDocument(); });
    ui::common::onLeave(campos_.value(QStringLiteral("ie")), [this] { checkStateRegistration(); });
    // Leaving the main mail field copies it into the NF-e and billing mail fields that are still
    // empty.
    ui::common::onLeave(campos_.value(QStringLiteral("email")), [this] { copyEmail(); });

    const auto alterna = [this](const QKeySequence& tecla, QCheckBox* cb) {
        auto* atalho = new QShortcut(tecla, this);
        connect(atalho, &QShortcut::activated, cb, [cb] { cb->toggle(); });
    };
    alterna(QKeySequence(Qt::Key_F5), cbcliente_);
    alterna(QKeySequence(Qt::Key_F6), cbfornecedor_);
    // Every field takes Ctrl+A for selecting its text; here the window's meaning wins.
    new ui::common::WindowKey(this, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { cbalerta_->toggle(); });
}

void Tfrmcadcli::bindContactKeys()
{
    connect(btnovocontato_, &QPushButton::clicked, this, &Tfrmcadcli::novoContato);
    connect(btalteracontato_, &QPushButton::clicked, this, &Tfrmcadcli::changeContact);
    connect(btapagacontato_, &QPushButton::clicked, this, &Tfrmcadcli::deleteContact);
    connect(btsalvacontato_, &QPushButton::clicked, this, &Tfrmcadcli::saveContact);
    connect(btcancelacontato_, &QPushButton::clicked, this, &Tfrmcadcli::backToContacts);
    dbgridcontatos_->onKey(Qt::Key_Insert, btnovocontato_);
    dbgridcontatos_->onKey(Qt::Key_Return, btalteracontato_);
    dbgridcontatos_->onKey(Qt::Key_Delete, btapagacontato_);
    // Esc in the contacts grid closes the whole window.
    dbgridcontatos_->onKey(Qt::Key_Escape, [this] { reject(); });
    connect(dbgridcontatos_, &QAbstractItemView::doubleClicked, this, &Tfrmcadcli::changeContact);
    // When the grid emits entered, the party is saved if it hasn't been yet, and the new-contact
    // flag is dropped.
    connect(dbgridcontatos_, &ui::common::DataGrid::entered, this, [this] {
        ensureSaved();
        novocontato_ = false;
    });

    // Here the callback goes back to the contact list, where the main page's callback closes the
    // window.
    auto* keys = new ui::common::FieldKeys(this, [this] { backToContacts(); });
    for (const char* c : {"nome", "descricao", "telefone", "email"})
        keys->add(contato_.value(QLatin1String(c)));
    // Enter in the last contact field, the email, saves the contact.
    keys->onEnter(contato_.value(QStringLiteral("email")), [this] { saveContact(); });
}

QString Tfrmcadcli::layoutFile() const
{
    return QDir(dm_.workingFolder()).filePath(layoutContatos);
}

void Tfrmcadcli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    ui::common::guarded(this, [this] { abre(); });
}

void Tfrmcadcli::done(int result)
{
    // Saved on every close, whatever way the window is closed.
    dbgridcontatos_->saveLayout(layoutFile());
    QDialog::done(result);
}

void Tfrmcadcli::abre()
{
    // `salvou` tells ensureSaved() whether this opening has already written the party. Each
    // opening starts unsaved, including the reload after a document lookup finds a party.
    salvou = false;
    // The RFB button's tip says when the service address is missing. queryRfb() checks the same
    // setting again before it opens anything.
    btrfb_->setToolTip(queries::readConfNf(dm_.workingFolder()).urlConsultaCnpj.trimmed().isEmpty()
                           ? msgRfbNaoConfigurada
                           : QStringLiteral("Consulta CNPJ"));
    // Contacts need a saved party, so the tab stays hidden for a new one until salva() shows it.
    paginas_->setTabVisible(1, !novo);
    if (novo) {
        edtcodigo_->clear();
        edtprocura_->setFocus();
        return;
    }
    // A code with no record leaves the fields as they were. Its contacts are still listed.
    if (const auto lida = registry::readParty(dm_.banco(), codigo)) {
        PartyRecord f = *lida;
        // The notes are read through the services' access rather than with the party record.
        f.obs = registry::readPartyNote(servicos_.acesso, codigo);
        mostra(f);
    }
    showContacts();
    campos_.value(QStringLiteral("nome"))->selectAll();
    campos_.value(QStringLiteral("nome"))->setFocus();
}

void Tfrmcadcli::mostra(const PartyRecord& f)
{
    // Code 0 leaves the code field empty.
    edtcodigo_->setText(f.codigo ? QString::number(f.codigo) : QString());
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        it.value()->setText(f.campo(it.key()));
    edtdatacadastro_->setText(f.datacadastro);
    cbcliente_->setChecked(f.cliente);
    cbfornecedor_->setChecked(f.fornecedor);
    cbalerta_->setChecked(f.alerta);
    memoobs_->setPlainText(f.obs);
}

PartyRecord Tfrmcadcli::ficha() const
{
    PartyRecord f;
    // A new party goes out with code 0. salvacli() takes the code to keep from f.codigo after the
    // save.
    f.codigo = novo ? 0 : codigo;
    // Values are trimmed only in the record, never in the fields themselves.
    for (auto it = campos_.cbegin(); it != campos_.cend(); ++it)
        f.campos.insert(it.key(), it.value()->text().trimmed());
    f.datacadastro = edtdatacadastro_->text();
    f.cliente = cbcliente_->isChecked();
    f.fornecedor = cbfornecedor_->isChecked();
    f.alerta = cbalerta_->isChecked();
    f.obs = memoobs_->toPlainText();
    return f;
}

QString Tfrmcadcli::texto(const QString& coluna) const
{
    return campos_.value(coluna)->text();
}

void Tfrmcadcli::poe(const QString& coluna, const QString& valor)
{
    // For example, a 12-character answer for a field limited to 8 keeps its first 8 and adds
    // "Número (cabem 8 de 12 caracteres)".
    QLineEdit* e = campos_.value(coluna);
    e->setText(valor);
    // A field cuts what it cannot hold; an answer cut is said, never passed off as whole.
    if (valor.size() > e->maxLength())
        cortados_ << QStringLiteral("%1 (cabem %2 de %3 caracteres)")
                         .arg(rotulo(coluna), QString::number(e->maxLength()), QString::number(valor.size()));
}

// Returns the caption of a main column, or the column name itself when the column isn't one of
// them.
QString Tfrmcadcli::rotulo(const QString& coluna)
{
    for (const Campo& c : camposPrincipais)
        if (coluna == QLatin1String(c.coluna))
            return QString::fromUtf8(c.rotulo);
    return coluna;
}

void Tfrmcadcli::warnCuts()
{
    // With nothing cut, no message is shown. The list is emptied before the message, so each
    // report covers one lookup only.
    if (cortados_.isEmpty())
        return;
    const QString texto = msgCortado + cortados_.join(QStringLiteral("; ")) + QLatin1Char('.');
    cortados_.clear();
    ui::common::beep();
    ui::common::mensagem(texto, ui::common::informacao, this);
}

void Tfrmcadcli::lookUpDocument()
{
    // An empty search just moves on to the name.
    if (edtprocura_->text().trimmed().isEmpty()) {
        campos_.value(QStringLiteral("nome"))->setFocus();
        return;
    }
    // The document is searched bare and is shown bare while the search runs.
    const QString documento = store::documents::bareDocument(edtprocura_->text());
    edtprocura_->setText(documento);
    std::optional<int> achado;
    ui::common::guarded(this, [&] { achado = registry::partyWithDocument(dm_.banco(), documento); });
    if (achado) {
        // From now on the window edits the party found.
        novo = false;
        codigo = *achado;
        // abre() reloads the fields, notes and contacts of that party, and resets `salvou`.
        ui::common::guarded(this, [this] { abre(); });
        return;
    }
    // The party isn't registered here, so the web service is asked for the document. An empty CNPJ
    // in the reply means the service had nothing, and no field is touched.
    const auto r = services::consultapart(servicos_.ws, documento);
    if (!r.cnpj.isEmpty()) {
        poe(QStringLiteral("nome"), r.nome.toUpper());
        poe(QStringLiteral("fantasia"), r.fantasia.toUpper());
        poe(QStringLiteral("endereco"), r.endereco.toUpper());
        poe(QStringLiteral("numero"), r.numero);
        poe(QStringLiteral("complemento"), r.complemento.toUpper());
        poe(QStringLiteral("bairro"), r.bairro.toUpper());
        poe(QStringLiteral("cep"), r.cep);
        poe(QStringLiteral("cidade"), r.cidade.toUpper());
        poe(QStringLiteral("uf"), r.uf.toUpper());
        poe(QStringLiteral("cnpj"), r.cnpj);
        // The registration number is formatted for the reply's state.
        poe(QStringLiteral("ie"), store::documents::formataie(r.ie, r.uf));
        poe(QStringLiteral("fone"), r.fone);
        warnCuts();
    }
    // Whether or not the service answered, the document must punctuate. When it gives nothing, or
    // an empty value, the search is cleared with a message. Otherwise the punctuated form goes
    // into both the search field and CPF/CNPJ.
    const auto formatado = registry::punctuatedDocument(documento);
    if (!formatado || formatado->isEmpty()) {
        ui::common::beep();
        ui::common::mensagem(registry::msgPesquisaInvalida, ui::common::informacao, this);
        edtprocura_->clear();
        edtprocura_->setFocus();
        return;
    }
    edtprocura_->setText(*formatado);
    poe(QStringLiteral("cnpj"), *formatado);
    campos_.value(QStringLiteral("nome"))->setFocus();
}

void Tfrmcadcli::querySefaz()
{
    // The SEFAZ window starts from this form's CNPJ and state. Its answer fills the address and
    // the state registration, but not the phone or mail.
    Tfrmbuscacnpjsefaz consulta(dm_, *servicos_.certificado, this);
    const auto c = consulta.consultacnpjsefaz(texto(QStringLiteral("cnpj")), texto(QStringLiteral("uf")));
    preenche(c, {QStringLiteral("nome"), QStringLiteral("fantasia"), QStringLiteral("cep"), QStringLiteral("endereco"),
                 QStringLiteral("numero"), QStringLiteral("complemento"), QStringLiteral("bairro"),
                 QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("cnpj"), QStringLiteral("ie")});
}

void Tfrmcadcli::queryRfb()
{
    // This is the same test as the tip in abre(): without the address, no window opens.
    if (queries::readConfNf(dm_.workingFolder()).urlConsultaCnpj.trimmed().isEmpty()) {
        ui::common::beep();
        ui::common::mensagem(msgRfbNaoConfigurada, ui::common::informacao, this);
        return;
    }
    Tfrmconsultacnpjcaptcha consulta(dm_, this);
    const auto c = consulta.consultacnpjrfb(texto(QStringLiteral("cnpj")));
    // The RFB answer fills the phone and mail, but not the state registration.
    preenche(c, {QStringLiteral("nome"), QStringLiteral("fantasia"), QStringLiteral("cep"), QStringLiteral("endereco"),
                 QStringLiteral("numero"), QStringLiteral("complemento"), QStringLiteral("bairro"),
                 QStringLiteral("cidade"), QStringLiteral("uf"), QStringLiteral("cnpj"), QStringLiteral("fone"),
                 QStringLiteral("email")});
}

void Tfrmcadcli::preenche(const services::TCadastro_cliente& c, const QStringList& colunas)
{
    // A lookup closed without a result changes nothing.
    if (!c.consultou)
        return;
    // The CEP is formatted, the CNPJ is punctuated (falling back to the reply's text when it can't
    // be), the registration is formatted for the reply's state, and the mail is put in small
    // letters.
    const QHash<QString, QString> valores{
        {QStringLiteral("nome"), c.nome},         {QStringLiteral("fantasia"), c.fantasia},
        {QStringLiteral("cep"), store::documents::formatacep(c.cep)}, {QStringLiteral("endereco"), c.endereco},
        {QStringLiteral("numero"), c.numero},     {QStringLiteral("complemento"), c.complemento},
        {QStringLiteral("bairro"), c.bairro},     {QStringLiteral("cidade"), c.cidade},
        {QStringLiteral("uf"), c.uf},             {QStringLiteral("cnpj"), registry::punctuatedDocument(c.cnpj).value_or(c.cnpj)},
        {QStringLiteral("ie"), store::documents::formataie(c.ie, c.uf)},
        {QStringLiteral("fone"), c.fone},         {QStringLiteral("email"), c.email.toLower()},
    };
    // Only the columns the caller names are written. Every one goes in as capitals except the
    // mail.
    for (const QString& coluna : colunas)
        poe(coluna, coluna == QLatin1String("email") ? valores.value(coluna) : valores.value(coluna).toUpper());
    warnCuts();
}

void Tfrmcadcli::consultaCep()
{
    const QString cep = texto(QStringLiteral("cep"));
    // The CEP is checked on its digits only. An empty or invalid CEP stops here without a message.
    if (cep.isEmpty() || !store::documents::validateCep(store::somentenumeros(cep)))
        return;
    // The CEP is formatted before the service check, so it ends up formatted even when the service
    // is off.
    poe(QStringLiteral("cep"), store::documents::formatacep(cep));
    if (!servicos_.ws.ativo()) {
        ui::common::beep();
        ui::common::mensagem(msgCepSemServico, ui::common::informacao, this);
        return;
    }
    const auto e = services::consultacep(servicos_.ws, cep, texto(QStringLiteral("uf")));
    // `definido` false means nothing was found, and the fields are left as they are.
    if (!e.definido)
        return;
    // The reply's own CEP wins whenever it has one.
    poe(QStringLiteral("cep"), e.cep.isEmpty() ? store::documents::formatacep(cep) : e.cep);
    poe(QStringLiteral("endereco"), e.logradouro.toUpper());
    poe(QStringLiteral("numero"), e.numero);
    poe(QStringLiteral("complemento"), e.complemento.toUpper());
    poe(QStringLiteral("bairro"), e.bairro.toUpper());
    poe(QStringLiteral("cidade"), e.cidade.toUpper());
    poe(QStringLiteral("uf"), e.uf.toUpper());
    warnCuts();
}

void Tfrmcadcli::typedCity()
{
    const QString nome = texto(QStringLiteral("cidade")).trimmed();
    if (nome.isEmpty())
        return;
    QList<store::Cidade> cidades;
    ui::common::guarded(this, [&] { cidades = store::filtracidade(dm_.banco(), nome); });
    // Several matches open the city picker narrowed to that name. A single match is taken straight
    // away and the focus moves to CPF/CNPJ. No match leaves the text as it was typed.
    if (cidades.size() > 1) {
        chooseCity(search::CityList::comNome(nome));
    } else if (cidades.size() == 1) {
        poe(QStringLiteral("cidade"), cidades.first().cidade);
        poe(QStringLiteral("uf"), cidades.first().uf);
        campos_.value(QStringLiteral("cnpj"))->setFocus();
    }
}

void Tfrmcadcli::chooseCity(const store::sql::Condition& filtro)
{
    Tfrmbuscacidades busca(dm_.banco(), this);
    busca.filtro = filtro;
    // Going back, or picking a row with no city name, changes nothing.
    if (const auto cidade = busca.escolhe(); cidade && !cidade->cidade.isEmpty()) {
        poe(QStringLiteral("cidade"), cidade->cidade);
        poe(QStringLiteral("uf"), cidade->uf);
    }
}

void Tfrmcadcli::checkDate()
{
    // Any text that doesn't parse as dd/MM/yyyy, the mask's blank included, becomes today's date.
    if (!QDate::fromString(edtdatacadastro_->text(), formatoData).isValid())
        edtdatacadastro_->setText(QDate::currentDate().toString(formatoData));
}

void Tfrmcadcli::checkDocument()
{
    // A value that punctuatedDocument accepts is rewritten punctuated. Any other is emptied after
    // a message.
    const auto formatado = registry::punctuatedDocument(texto(QStringLiteral("cnpj")));
    if (formatado) {
        poe(QStringLiteral("cnpj"), *formatado);
        return;
    }
    ui::common::beep();
    ui::common::mensagem(registry::msgDocumentoInvalido, ui::common::informacao, this);
    poe(QStringLiteral("cnpj"), QString());
}

void Tfrmcadcli::checkStateRegistration()
{
    // The registration is judged together with the document and the state. A rejected one is
    // emptied after a message.
    const auto ie = registry::formattedIe(texto(QStringLiteral("ie")), texto(QStringLiteral("cnpj")),
                                          texto(QStringLiteral("uf")));
    if (ie) {
        poe(QStringLiteral("ie"), *ie);
        return;
    }
    ui::common::beep();
    ui::common::mensagem(registry::msgIeInvalida, ui::common::informacao, this);
    poe(QStringLiteral("ie"), QString());
}

void Tfrmcadcli::copyEmail()
{
    const QString email = texto(QStringLiteral("email"));
    if (email.isEmpty())
        return;
    // Only the empty mail fields are filled, so addresses the user typed stay.
    for (const char* c : {"email_nfe", "email_financeiro"})
        if (texto(QLatin1String(c)).isEmpty())
            poe(QLatin1String(c), email);
}

void Tfrmcadcli::salva()
{
    std::optional<int> outro;
    const int atual = novo ? 0 : codigo;
    // Only a document with digits is checked for duplicates. `atual` leaves this party out of the
    // check, and is 0 when the party is new.
    if (!store::somentenumeros(texto(QStringLiteral("cnpj"))).isEmpty())
        ui::common::guarded(this, [&] { outro = registry::partyWithDocument(dm_.banco(), texto(QStringLiteral("cnpj")), atual); });
    if (outro) {
        ui::common::beep();
        // Declining returns to the name. Accepting saves this form under the other party's code,
        // as an edit of that party.
        if (!ui::common::mensagem(registry::msgJaCadastrado, ui::common::pergunta, this)) {
            campos_.value(QStringLiteral("nome"))->setFocus();
            return;
        }
        novo = false;
        codigo = *outro;
    }
    // Taken before salvacli(), which sets `novo` to false.
    const bool eraNovo = novo;
    if (!salvacli())
        return;
    paginas_->setTabVisible(1, true);
    // An edit closes the window once saved. A new party stays open, on the contacts page.
    if (!eraNovo) {
        accept();
        return;
    }
    paginas_->setCurrentWidget(contatos_);
    dbgridcontatos_->setFocus();
}

bool Tfrmcadcli::salvacli()
{
    PartyRecord f = ficha();
    std::optional<registry::Salvo> salvo;
    // `salvo` stays empty when the save didn't complete, and the form is left as typed.
    ui::common::guarded(this, [&] { salvo = registry::salvacli(dm_.banco(), f, servicos_); });
    if (!salvo)
        return false;
    novo = false;
    codigo = f.codigo;
    salvou = true;
    edtcodigo_->setText(QString::number(f.codigo));
    // The id is read back from the saved record, because the form's id field is read-only.
    poe(QStringLiteral("id"), f.campo(QStringLiteral("id")));
    showContacts();
    if (!salvo->obsGravada) {
        // The window stays open with the text, so nothing typed is lost: saving again
        // tries the notes again.
        ui::common::beep();
        ui::common::mensagem(msgObsNaoGravada, ui::common::informacao, this);
        paginas_->setCurrentIndex(0);
        memoobs_->setFocus();
        // Returning false keeps the window open even though the party itself was written and
        // `salvou` is already true.
        return false;
    }
    return true;
}

bool Tfrmcadcli::ensureSaved()
{
    // `salvou` is set as soon as the party is written, notes or not, so later calls don't write it
    // again.
    return salvou || salvacli();
}

void Tfrmcadcli::showContacts()
{
    // The contacts listed are those of the current `codigo`.
    const auto q = registry::contactsQuery(dm_.banco(), codigo);
    contatosModelo_->setQuery(q);
    ui::common::guarded(this, [this] { contatosModelo_->refresh(); });
}

void Tfrmcadcli::novoContato()
{
    if (!ensureSaved())
        return;
    // `novocontato_` together with an empty `contatoLido_` makes saveContact() pass no earlier
    // contact to writeContact.
    novocontato_ = true;
    contatoLido_.reset();
    for (QLineEdit* e : contato_)
        e->clear();
    contatosPilha_->setCurrentIndex(1);
    contato_.value(QStringLiteral("nome"))->setFocus();
}

void Tfrmcadcli::changeContact()
{
    const QSqlRecord linha = contatosModelo_->record(dbgridcontatos_->currentRow());
    if (linha.isEmpty())
        return;
    novocontato_ = false;
    const registry::Contato c = registry::contactOf(linha);
    // The contact as read is kept, so writeContact can tell whether it changed in the meantime.
    contatoLido_ = c;
    contato_.value(QStringLiteral("nome"))->setText(c.nome);
    contato_.value(QStringLiteral("descricao"))->setText(c.descricao);
    contato_.value(QStringLiteral("telefone"))->setText(c.telefone);
    contato_.value(QStringLiteral("email"))->setText(c.email);
    contatosPilha_->setCurrentIndex(1);
    contato_.value(QStringLiteral("nome"))->setFocus();
}

void Tfrmcadcli::deleteContact()
{
    // Deleting asks for apagarContato. An unset temacesso denies it.
    if (!temacesso || !temacesso(store::access::apagarContato)) {
        ui::common::beep();
        ui::common::mensagem(msgNaoAutorizado, ui::common::informacao, this);
        return;
    }
    if (!ensureSaved())
        return;
    const QSqlRecord linha = contatosModelo_->record(dbgridcontatos_->currentRow());
    if (linha.isEmpty())
        return;
    ui::common::beep();
    if (!ui::common::mensagem(msgExcluir, ui::common::pergunta, this))
        return;
    // When deleteContact gives false, the changed-contact message is shown. The list is reread
    // either way.
    bool apagado = true;
    ui::common::guarded(this, [&] { apagado = registry::deleteContact(dm_.banco(), codigo, registry::contactOf(linha)); });
    if (!apagado) {
        ui::common::beep();
        ui::common::mensagem(registry::msgContatoMudou, ui::common::informacao, this);
    }
    showContacts();
}

void Tfrmcadcli::saveContact()
{
    const registry::Contato c{contato_.value(QStringLiteral("nome"))->text(),
                              contato_.value(QStringLiteral("descricao"))->text(),
                              contato_.value(QStringLiteral("telefone"))->text(),
                              contato_.value(QStringLiteral("email"))->text(), QVariant()};
    std::optional<registry::Gravacao> gravacao;
    ui::common::guarded(this, [&] {
        // An edit passes the contact as it was read. A new contact passes nothing.
        gravacao = registry::writeContact(dm_.banco(), codigo, c, novocontato_ ? std::nullopt : contatoLido_);
    });
    if (!gravacao)
        return;
    // FaltaDados keeps the form open, with the focus on Nome.
    if (*gravacao == registry::Gravacao::FaltaDados) {
        ui::common::beep();
        ui::common::mensagem(registry::msgFaltaDadosContato, ui::common::informacao, this);
        contato_.value(QStringLiteral("nome"))->setFocus();
        return;
    }
    if (*gravacao == registry::Gravacao::Mudou) {
        // What the other workstation wrote stays; the list shows it.
        ui::common::beep();
        ui::common::mensagem(registry::msgContatoMudou, ui::common::informacao, this);
    }
    showContacts();
    backToContacts();
}

void Tfrmcadcli::backToContacts()
{
    // Leaving the form always drops the new-contact state, so the next save from the grid is an
    // edit unless INS is pressed again.
    novocontato_ = false;
    contatosPilha_->setCurrentIndex(0);
    dbgridcontatos_->setFocus();
}

}  // namespace parties
