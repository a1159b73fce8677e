#include "parties/windows/Tfrmconsultacnpjcaptcha.h"

#include "parties/queries/ConfNf.h"
#include "parties/queries/ConsultaCnpj.h"
#include "parties/queries/QueryError.h"
#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/session/Tdm.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/ReadOnlyLook.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {

const QString msgSemConsulta = QStringLiteral("Não foi realizada nenhuma consulta !");

struct Campo {
    const char* nome;
    const char* rotulo;
};

const Campo camposResultado[] = {
    {"tipo", "Tipo de Empresa"},      {"razaosocial", "Razão Social"}, {"porte", "Porte"},
    {"abertura", "Abertura"},         {"fantasia", "Fantasia"},        {"endereco", "Endereço:"},
    {"numero", "Número"},             {"complemento", "Complemento"},  {"bairro", "Bairro"},
    {"cidade", "Cidade"},             {"uf", "UF"},                    {"cep", "CEP"},
    {"situacao", "Situação"},         {"cnaeprincipal", "CNAE Principal"},
    {"email", "Endereço Eletrônico"}, {"telefone", "Telefone"},
};

}  // namespace

Tfrmconsultacnpjcaptcha::Tfrmconsultacnpjcaptcha(store::Tdm& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      sessao_(std::make_unique<queries::SessaoCnpj>(queries::lerConfNf(dm.workingFolder()))),
      edtcnpj_(new QLineEdit),
      imgcaptcha_(new QLabel),
      edtcaptcha_(new QLineEdit),
      lstcnaesecundarios_(new QListWidget),
      btnovacaptcha_(ui::common::keyButton(QStringLiteral("Nova CAPTCHA"))),
      btconsultar_(ui::common::keyButton(QStringLiteral("Consultar"))),
      btconfirmar_(ui::common::keyButton(QStringLiteral("Confirmar"))),
      btcancelar_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    setWindowTitle(QStringLiteral("Consulta CNPJ"));
    setModal(true);
    edtcnpj_->setObjectName(QStringLiteral("edtcnpj"));
    // Letters too: the alphanumeric CNPJ.
    edtcnpj_->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-00;_"));
    imgcaptcha_->setObjectName(QStringLiteral("imgcaptcha"));
    imgcaptcha_->setScaledContents(true);
    imgcaptcha_->setFixedSize(240, 70);
    edtcaptcha_->setObjectName(QStringLiteral("edtcaptcha"));
    ui::common::capitals(edtcaptcha_);
    lstcnaesecundarios_->setObjectName(QStringLiteral("lstcnaesecundarios"));
    lstcnaesecundarios_->setFocusPolicy(Qt::NoFocus);
    btnovacaptcha_->setObjectName(QStringLiteral("btnovacaptcha"));
    btconsultar_->setObjectName(QStringLiteral("btconsultar"));
    btconfirmar_->setObjectName(QStringLiteral("btconfirmar"));
    btcancelar_->setObjectName(QStringLiteral("btcancelar"));
    for (const Campo& c : camposResultado)
        resultado(c.nome);
    buildLayout();
    bindKeys();
}

Tfrmconsultacnpjcaptcha::~Tfrmconsultacnpjcaptcha() = default;

QLineEdit* Tfrmconsultacnpjcaptcha::resultado(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::common::readOnlyLook(e);
    resultados_.insert(QLatin1String(nome), e);
    return e;
}

void Tfrmconsultacnpjcaptcha::buildLayout()
{
    auto* entrada = new QFormLayout;
    entrada->addRow(QStringLiteral("Digite o CNPJ:"), edtcnpj_);
    auto* captcha = new QHBoxLayout;
    captcha->addWidget(imgcaptcha_);
    captcha->addWidget(btnovacaptcha_);
    captcha->addStretch();
    entrada->addRow(captcha);
    entrada->addRow(QStringLiteral("Digite o Captcha"), edtcaptcha_);
    auto* form = new QFormLayout;
    for (const Campo& c : camposResultado)
        form->addRow(QString::fromUtf8(c.rotulo), resultados_.value(QLatin1String(c.nome)));
    form->addRow(QStringLiteral("CNAE Secundário(s)"), lstcnaesecundarios_);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btconsultar_);
    botoes->addStretch();
    botoes->addWidget(btconfirmar_);
    botoes->addWidget(btcancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entrada);
    layout->addLayout(form);
    layout->addLayout(botoes);
    resize(640, 720);
}

void Tfrmconsultacnpjcaptcha::bindKeys()
{
    connect(btnovacaptcha_, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::novaCaptcha);
    connect(btconsultar_, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::consultar);
    connect(btconfirmar_, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::confirmar);
    connect(btcancelar_, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::cancelar);
    auto* keys = new ui::common::FieldKeys(this, [this] { cancelar(); });
    keys->add(edtcnpj_).onEnter(edtcaptcha_, [this] { consultar(); });
    // Results belong to the CNPJ they were asked for.
    connect(edtcnpj_, &QLineEdit::textEdited, this, &Tfrmconsultacnpjcaptcha::limpaResultados);
}

services::TCadastro_cliente Tfrmconsultacnpjcaptcha::consultacnpjrfb(const QString& cnpj)
{
    const QString bare = store::documents::bareDocument(cnpj);
    edtcnpj_->setText(bare.size() == 14 ? store::documents::formatacnpj(bare) : bare);
    // Fetched before the window shows, so it opens with its picture.
    novaCaptcha();
    exec();
    return cadastro();
}

void Tfrmconsultacnpjcaptcha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::common::centreOnScreen(this);
    edtcnpj_->selectAll();
    edtcnpj_->setFocus();
}

void Tfrmconsultacnpjcaptcha::novaCaptcha()
{
    edtcaptcha_->clear();
    edtcnpj_->selectAll();
    edtcnpj_->setFocus();
    try {
        QPixmap figura;
        figura.loadFromData(sessao_->captcha());
        imgcaptcha_->setPixmap(figura);
    } catch (const queries::QueryError& e) {
        imgcaptcha_->clear();
        ui::common::beep();
        ui::common::mensagem(e.texto(), ui::common::informacao, this);
    }
}

void Tfrmconsultacnpjcaptcha::consultar()
{
    const QString cnpj = store::documents::bareDocument(edtcnpj_->text());
    const QString captcha = edtcaptcha_->text().simplified();
    if (cnpj.isEmpty() || captcha.isEmpty() || !store::documents::validaCnpj(cnpj))
        return;
    try {
        mostra(sessao_->consulta(cnpj, captcha));
    } catch (const queries::QueryError& e) {
        // Nothing of an earlier query may pass for this CNPJ's.
        limpaResultados();
        ui::common::beep();
        ui::common::mensagem(e.texto(), ui::common::informacao, this);
    }
}

void Tfrmconsultacnpjcaptcha::mostra(const queries::EmpresaCnpj& e)
{
    const auto poe = [this](const char* nome, const QString& valor) { resultados_.value(QLatin1String(nome))->setText(valor); };
    poe("tipo", e.tipo);
    poe("razaosocial", e.razaoSocial);
    poe("porte", e.porte);
    poe("abertura", e.abertura.toString(QStringLiteral("dd/MM/yyyy")));
    poe("fantasia", e.fantasia);
    poe("endereco", e.endereco);
    poe("numero", e.numero);
    poe("complemento", e.complemento);
    poe("bairro", e.bairro);
    poe("cidade", e.cidade);
    poe("uf", e.uf);
    poe("cep", e.cep);
    poe("situacao", e.situacao);
    poe("cnaeprincipal", e.cnaePrincipal);
    poe("email", e.email);
    poe("telefone", e.telefone);
    lstcnaesecundarios_->clear();
    lstcnaesecundarios_->addItems(e.cnaeSecundarios);
}

void Tfrmconsultacnpjcaptcha::limpaResultados()
{
    for (QLineEdit* e : std::as_const(resultados_))
        e->clear();
    lstcnaesecundarios_->clear();
}

void Tfrmconsultacnpjcaptcha::confirmar()
{
    if (!texto("razaosocial").isEmpty()) {
        accept();
        return;
    }
    ui::common::beep();
    ui::common::mensagem(msgSemConsulta, ui::common::informacao, this);
}

void Tfrmconsultacnpjcaptcha::cancelar()
{
    limpaResultados();
    reject();
}

QString Tfrmconsultacnpjcaptcha::texto(const char* nome) const
{
    return resultados_.value(QLatin1String(nome))->text();
}

services::TCadastro_cliente Tfrmconsultacnpjcaptcha::cadastro() const
{
    services::TCadastro_cliente c;
    c.consultou = !texto("razaosocial").isEmpty();
    c.cnpj = edtcnpj_->text();
    c.nome = texto("razaosocial");
    c.fantasia = texto("fantasia");
    c.endereco = texto("endereco");
    c.numero = texto("numero");
    c.complemento = texto("complemento");
    c.bairro = texto("bairro");
    c.cep = texto("cep");
    c.cidade = texto("cidade");
    c.uf = texto("uf");
    c.fone = texto("telefone");
    c.email = texto("email");
    return c;
}

}  // namespace parties
