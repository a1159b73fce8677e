#include "parties/windows/Tfrmbuscacnpjsefaz.h"

#include "parties/queries/AmbienteNfe.h"
#include "parties/queries/ConfNf.h"
#include "parties/queries/ConsultaCadastro.h"
#include "parties/queries/QueryError.h"
#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/session/Tdm.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/ReadOnlyLook.h"
#include "ui/common/WidgetPrompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace parties {

namespace {

const QString msgFaltaDados = QStringLiteral("Falta dados para efetuar a consulta !");
const QString msgCnpjInvalido = QStringLiteral("O CNPJ digitado é inválido !");
const QString msgSemConsulta = QStringLiteral("Não foi realizada nenhuma consulta !");

// The result fields: name, caption and width.
struct Campo {
    const char* nome;
    const char* rotulo;
    int limite;
};

const Campo camposResultado[] = {
    {"nome", "Nome", 80},
    {"fantasia", "Nome fantasia / Apelido", 40},
    {"cep", "CEP", 9},
    {"endereco", "Endereço", 50},
    {"numero", "Número", 8},
    {"complemento", "Complemento", 10},
    {"bairro", "Bairro", 30},
    {"cidade", "Cidade", 30},
    {"ie", "RG/Insc.Estadual", 20},
};

}  // namespace

Tfrmbuscacnpjsefaz::Tfrmbuscacnpjsefaz(store::Tdm& dm, queries::CertificadoA1& certificado, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      certificado_(certificado),
      edtcnpj_(new QLineEdit),
      edtuf_(new QLineEdit),
      btconsultar_(ui::common::keyButton(QStringLiteral("Consultar"))),
      btconfirmar_(ui::common::keyButton(QStringLiteral("Confirmar"))),
      btcancelar_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    setWindowTitle(QStringLiteral("Consulta CNPJ na SEFAZ"));
    setModal(true);
    edtcnpj_->setObjectName(QStringLiteral("edtcnpj"));
    edtcnpj_->setMaxLength(20);
    edtcnpj_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtuf_->setObjectName(QStringLiteral("edtuf"));
    edtuf_->setMaxLength(2);
    ui::common::capitals(edtuf_);
    btconsultar_->setObjectName(QStringLiteral("btconsultar"));
    btconfirmar_->setObjectName(QStringLiteral("btconfirmar"));
    btcancelar_->setObjectName(QStringLiteral("btcancelar"));
    for (const Campo& c : camposResultado)
        resultado(c.nome, c.limite);
    buildLayout();
    bindKeys();
}

QLineEdit* Tfrmbuscacnpjsefaz::resultado(const char* nome, int limite)
{
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
    e->setMaxLength(limite);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    ui::common::readOnlyLook(e);
    resultados_.insert(QLatin1String(nome), e);
    ordem_ << e;
    return e;
}

void Tfrmbuscacnpjsefaz::buildLayout()
{
    auto* entrada = new QFormLayout;
    entrada->addRow(QStringLiteral("CNPJ"), edtcnpj_);
    entrada->addRow(QStringLiteral("UF"), edtuf_);
    auto* form = new QFormLayout;
    for (const Campo& c : camposResultado)
        form->addRow(QString::fromUtf8(c.rotulo), resultados_.value(QLatin1String(c.nome)));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btconsultar_);
    botoes->addStretch();
    botoes->addWidget(btconfirmar_);
    botoes->addWidget(btcancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::common::heading(QStringLiteral("Consultar CNPJ na SEFAZ")));
    layout->addLayout(entrada);
    layout->addLayout(form);
    layout->addLayout(botoes);
    resize(620, 420);
}

void Tfrmbuscacnpjsefaz::bindKeys()
{
    connect(btconsultar_, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::consultar);
    connect(btconfirmar_, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::confirmar);
    connect(btcancelar_, &QPushButton::clicked, this, &Tfrmbuscacnpjsefaz::cancelar);
    auto* keys = new ui::common::FieldKeys(this, [this] { cancelar(); });
    keys->add(edtcnpj_).onEnter(edtuf_, [this] { consultar(); });
    // Results belong to the CNPJ and state they were asked for.
    connect(edtcnpj_, &QLineEdit::textEdited, this, &Tfrmbuscacnpjsefaz::limpaResultados);
    connect(edtuf_, &QLineEdit::textEdited, this, &Tfrmbuscacnpjsefaz::limpaResultados);
}

services::TCadastro_cliente Tfrmbuscacnpjsefaz::consultacnpjsefaz(const QString& cnpj, const QString& uf)
{
    // The field takes digits only: a punctuated CNPJ arrives bare.
    edtcnpj_->setText(store::documents::bareDocument(cnpj));
    edtuf_->setText(uf.trimmed().toUpper());
    QMetaObject::invokeMethod(this, [this] {
        ui::common::centreOnScreen(this);
        edtcnpj_->selectAll();
        edtcnpj_->setFocus();
    }, Qt::QueuedConnection);
    exec();
    return cadastro();
}

void Tfrmbuscacnpjsefaz::consultar()
{
    const QString cnpj = store::documents::bareDocument(edtcnpj_->text());
    const QString uf = edtuf_->text().trimmed();
    if (cnpj.isEmpty() || uf.isEmpty() || !store::documents::validaCnpj(cnpj)) {
        ui::common::beep();
        ui::common::mensagem(cnpj.isEmpty() || uf.isEmpty() ? msgFaltaDados : msgCnpjInvalido,
                             ui::common::informacao, this);
        edtcnpj_->selectAll();
        edtcnpj_->setFocus();
        return;
    }
    ui::common::WidgetPrompts prompts(this);
    try {
        const queries::ConfNf conf = queries::lerConfNf(dm_.workingFolder());
        bool producao = false;
        ui::common::guarded(this, [&] { producao = queries::ambienteProducao(dm_.banco()); });
        const queries::RetConsCad ret = queries::consultaCadastro(conf, producao, certificado_, prompts, uf, cnpj);
        const services::TCadastro_cliente c = queries::primeiroCadastro(ret, uf, cnpj);
        if (!c.consultou) {
            // Nothing of an earlier query may pass for this CNPJ's.
            limpaResultados();
            ui::common::beep();
            ui::common::alerta(QStringLiteral("%1 - %2").arg(ret.cStat).arg(ret.xMotivo), QString(), {},
                               ui::common::informacao, this);
            return;
        }
        mostra(c);
    } catch (const queries::QueryError& e) {
        limpaResultados();
        ui::common::beep();
        ui::common::alerta(e.texto(), QString(), {}, ui::common::informacao, this);
    }
}

void Tfrmbuscacnpjsefaz::mostra(const services::TCadastro_cliente& c)
{
    resultados_.value(QStringLiteral("ie"))->setText(c.ie);
    resultados_.value(QStringLiteral("nome"))->setText(c.nome);
    resultados_.value(QStringLiteral("fantasia"))->setText(c.fantasia);
    resultados_.value(QStringLiteral("cep"))->setText(c.cep);
    resultados_.value(QStringLiteral("endereco"))->setText(c.endereco);
    resultados_.value(QStringLiteral("numero"))->setText(c.numero);
    resultados_.value(QStringLiteral("complemento"))->setText(c.complemento);
    resultados_.value(QStringLiteral("bairro"))->setText(c.bairro);
    resultados_.value(QStringLiteral("cidade"))->setText(c.cidade);
}

void Tfrmbuscacnpjsefaz::limpaResultados()
{
    for (QLineEdit* e : ordem_)
        e->clear();
}

void Tfrmbuscacnpjsefaz::confirmar()
{
    if (!resultados_.value(QStringLiteral("nome"))->text().isEmpty()) {
        accept();
        return;
    }
    ui::common::beep();
    ui::common::mensagem(msgSemConsulta, ui::common::informacao, this);
    edtcnpj_->setFocus();
}

void Tfrmbuscacnpjsefaz::cancelar()
{
    limpaResultados();
    edtuf_->clear();
    reject();
}

services::TCadastro_cliente Tfrmbuscacnpjsefaz::cadastro() const
{
    services::TCadastro_cliente c;
    const auto campo = [this](const char* nome) { return resultados_.value(QLatin1String(nome))->text(); };
    c.consultou = !campo("nome").isEmpty();
    c.cnpj = edtcnpj_->text();
    c.ie = campo("ie");
    c.nome = campo("nome");
    c.fantasia = campo("fantasia");
    c.endereco = campo("endereco");
    c.numero = campo("numero");
    c.complemento = campo("complemento");
    c.bairro = campo("bairro");
    c.cep = campo("cep");
    c.cidade = campo("cidade");
    c.uf = edtuf_->text();
    return c;
}

}  // namespace parties
