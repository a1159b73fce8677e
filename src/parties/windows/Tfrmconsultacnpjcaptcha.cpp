/*
 * A dialog that looks up a company by CNPJ through a captcha-protected session and hands the
 * result back as a TCadastro_cliente. The constructor builds an input form (CNPJ, captcha picture,
 * captcha answer) and a result form of named fields registered through resultado, and passes both
 * to monta. consultacnpjrfb is the entry point: it puts the CNPJ in, fetches a captcha, runs the
 * dialog modally and then builds the record from whatever the result fields hold. The captcha
 * fetch and the query both go through the single sessao_, which is built once from the
 * configuration in the working folder.
 */
#include "parties/windows/Tfrmconsultacnpjcaptcha.h"

#include "parties/queries/ConfNf.h"
#include "parties/queries/ConsultaCnpj.h"
#include "parties/queries/QueryError.h"
#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/session/Tdm.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace parties {

// readConfNf is called only here, so a configuration change made while the dialog exists does not
// reach sessao_.
Tfrmconsultacnpjcaptcha::Tfrmconsultacnpjcaptcha(store::Tdm& dm, QWidget* parent)
    : CnpjQueryWindow(QStringLiteral("Consulta CNPJ"), "razaosocial", parent),
      sessao_(std::make_unique<queries::SessaoCnpj>(queries::readConfNf(dm.workingFolder()))),
      edtcnpj_(new QLineEdit),
      imgcaptcha_(new QLabel),
      edtcaptcha_(new QLineEdit),
      lstcnaesecundarios_(new QListWidget),
      btnovacaptcha_(ui::common::keyButton(QStringLiteral("Nova CAPTCHA")))
{
    edtcnpj_->setObjectName(QStringLiteral("edtcnpj"));
    // Letters too: the alphanumeric CNPJ.
    edtcnpj_->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-00;_"));
    imgcaptcha_->setObjectName(QStringLiteral("imgcaptcha"));
    imgcaptcha_->setScaledContents(true);
    // With scaled contents, every captcha picture is stretched into this 240 by 70 box whatever
    // its own size.
    imgcaptcha_->setFixedSize(240, 70);
    edtcaptcha_->setObjectName(QStringLiteral("edtcaptcha"));
    ui::common::capitals(edtcaptcha_);
    lstcnaesecundarios_->setObjectName(QStringLiteral("lstcnaesecundarios"));
    // The list only shows results, so it is kept out of focus and Tab does not stop on it.
    lstcnaesecundarios_->setFocusPolicy(Qt::NoFocus);
    btnovacaptcha_->setObjectName(QStringLiteral("btnovacaptcha"));

    auto* entrada = new QFormLayout;
    entrada->addRow(QStringLiteral("Digite o CNPJ:"), edtcnpj_);
    auto* captcha = new QHBoxLayout;
    captcha->addWidget(imgcaptcha_);
    captcha->addWidget(btnovacaptcha_);
    captcha->addStretch();
    entrada->addRow(captcha);
    entrada->addRow(QStringLiteral("Digite o Captcha"), edtcaptcha_);
    auto* form = new QFormLayout;
    // The keys given here are the ones mostra writes through poe and cadastro reads through valor,
    // so all three places must use the same strings.
    resultado(form, "tipo", QStringLiteral("Tipo de Empresa"));
    resultado(form, "razaosocial", QStringLiteral("Razão Social"));
    resultado(form, "porte", QStringLiteral("Porte"));
    resultado(form, "abertura", QStringLiteral("Abertura"));
    resultado(form, "fantasia", QStringLiteral("Fantasia"));
    resultado(form, "endereco", QStringLiteral("Endereço:"));
    resultado(form, "numero", QStringLiteral("Número"));
    resultado(form, "complemento", QStringLiteral("Complemento"));
    resultado(form, "bairro", QStringLiteral("Bairro"));
    resultado(form, "cidade", QStringLiteral("Cidade"));
    resultado(form, "uf", QStringLiteral("UF"));
    resultado(form, "cep", QStringLiteral("CEP"));
    resultado(form, "situacao", QStringLiteral("Situação"));
    resultado(form, "cnaeprincipal", QStringLiteral("CNAE Principal"));
    // The secondary CNAEs live in a list rather than in a resultado field, which is why mostra and
    // clearResults handle it separately.
    form->addRow(QStringLiteral("CNAE Secundário(s)"), lstcnaesecundarios_);
    resultado(form, "email", QStringLiteral("Endereço Eletrônico"));
    resultado(form, "telefone", QStringLiteral("Telefone"));
    monta(entrada, form);
    resize(640, 720);

    connect(btnovacaptcha_, &QPushButton::clicked, this, &Tfrmconsultacnpjcaptcha::novaCaptcha);
    wireKeys(edtcnpj_, edtcaptcha_);
    clearOnEdit(edtcnpj_);
}

Tfrmconsultacnpjcaptcha::~Tfrmconsultacnpjcaptcha() = default;

services::TCadastro_cliente Tfrmconsultacnpjcaptcha::consultacnpjrfb(const QString& cnpj)
{
    // Only a 14-character bare value is run through formatacnpj; anything shorter or longer is put
    // in unformatted and left to the input mask.
    const QString bare = store::documents::bareDocument(cnpj);
    edtcnpj_->setText(bare.size() == 14 ? store::documents::formatacnpj(bare) : bare);
    // Fetched before the window shows, so it opens with its picture.
    novaCaptcha();
    // exec blocks until the dialog closes, and the record is then read from the fields, so closing
    // without a successful query gives a record with consultou false.
    exec();
    return cadastro();
}

void Tfrmconsultacnpjcaptcha::showEvent(QShowEvent* event)
{
    CnpjQueryWindow::showEvent(event);
    ui::common::centreOnScreen(this);
    edtcnpj_->selectAll();
    edtcnpj_->setFocus();
}

void Tfrmconsultacnpjcaptcha::novaCaptcha()
{
    // Each new picture needs a new answer, so the old answer is cleared before the fetch.
    edtcaptcha_->clear();
    edtcnpj_->selectAll();
    edtcnpj_->setFocus();
    try {
        QPixmap figura;
        // If the bytes are not a readable image, loadFromData leaves the pixmap null and the label
        // shows nothing, with no message.
        figura.loadFromData(sessao_->captcha());
        imgcaptcha_->setPixmap(figura);
    } catch (const queries::QueryError& e) {
        // The old picture is removed so the user cannot answer a captcha that is no longer
        // current.
        imgcaptcha_->clear();
        ui::common::beep();
        ui::common::mensagem(e.texto(), ui::common::informacao, this);
    }
}

void Tfrmconsultacnpjcaptcha::consultar()
{
    const QString cnpj = store::documents::bareDocument(edtcnpj_->text());
    // simplified trims the answer and collapses inner whitespace before it is sent.
    const QString captcha = edtcaptcha_->text().simplified();
    // Empty input or a CNPJ that fails validation ends the query silently, with no message and no
    // change to the results.
    if (cnpj.isEmpty() || captcha.isEmpty() || !store::documents::validateCnpj(cnpj))
        return;
    try {
        mostra(sessao_->consulta(cnpj, captcha));
    } catch (const queries::QueryError& e) {
        // Nothing of an earlier query may pass for this CNPJ's.
        clearResults();
        ui::common::beep();
        ui::common::mensagem(e.texto(), ui::common::informacao, this);
    }
}

void Tfrmconsultacnpjcaptcha::mostra(const queries::CnpjCompany& e)
{
    poe("tipo", e.tipo);
    poe("razaosocial", e.razaoSocial);
    poe("porte", e.porte);
    // An invalid QDate yields an empty string here, so the field is blanked rather than left with
    // an old value.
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
    // Cleared first; otherwise each new query would add its CNAEs below those of the previous one.
    lstcnaesecundarios_->clear();
    lstcnaesecundarios_->addItems(e.cnaeSecundarios);
}

void Tfrmconsultacnpjcaptcha::clearResults()
{
    CnpjQueryWindow::clearResults();
    lstcnaesecundarios_->clear();
}

services::TCadastro_cliente Tfrmconsultacnpjcaptcha::cadastro() const
{
    services::TCadastro_cliente c;
    // A non-empty company name is the sign of a successful query; after a failed query
    // clearResults has blanked it, so consultou comes out false.
    c.consultou = !valor("razaosocial").isEmpty();
    // The CNPJ is taken as the edit shows it, with the input mask's punctuation, not in the bare
    // form used for the query.
    c.cnpj = edtcnpj_->text();
    c.nome = valor("razaosocial");
    // The state is copied separately from copyAddress, from the uf result field.
    copyAddress(c);
    c.uf = valor("uf");
    c.fone = valor("telefone");
    c.email = valor("email");
    return c;
}

}  // namespace parties
