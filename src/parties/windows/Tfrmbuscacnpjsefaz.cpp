/*
 * Looks up a CNPJ in the state taxpayer registry through the NF-e web service, using the A1
 * certificate it is given. consultacnpjsefaz() fills the CNPJ and state fields and runs the
 * dialog. The inherited buttons and keys call consultar(), which checks the input, reads the NF-e
 * settings and queries the registry. It then either shows the first registration found or empties
 * the results with a message. Once the dialog closes, cadastro() builds the result from whatever
 * the fields hold, and a non-empty name marks it as consulted.
 */
#include "parties/windows/Tfrmbuscacnpjsefaz.h"

#include "parties/queries/Configuranfe.h"
#include "parties/queries/ConsultaCadastro.h"
#include "parties/queries/QueryError.h"
#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/session/Tdm.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FormParts.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/WidgetPrompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace parties {

namespace {

const QString msgFaltaDados = QStringLiteral("Falta dados para efetuar a consulta !");
const QString msgCnpjInvalido = QStringLiteral("O CNPJ digitado é inválido !");

}  // namespace

// The "nome" result is the key the base class uses to tell that a query was made.
Tfrmbuscacnpjsefaz::Tfrmbuscacnpjsefaz(store::Tdm& dm, queries::A1Certificate& certificado, QWidget* parent)
    : CnpjQueryWindow(QStringLiteral("Consulta CNPJ na SEFAZ"), "nome", parent),
      dm_(dm),
      certificado_(certificado),
      edtcnpj_(new QLineEdit),
      edtuf_(new QLineEdit)
{
    edtcnpj_->setObjectName(QStringLiteral("edtcnpj"));
    edtcnpj_->setMaxLength(20);
    // At most 20 characters, and the validator lets only digits be typed.
    edtcnpj_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtuf_->setObjectName(QStringLiteral("edtuf"));
    edtuf_->setMaxLength(2);
    // The state is typed in capitals.
    ui::common::capitals(edtuf_);

    auto* entrada = new QVBoxLayout;
    entrada->addWidget(ui::common::heading(QStringLiteral("Consultar CNPJ na SEFAZ")));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("CNPJ"), edtcnpj_);
    campos->addRow(QStringLiteral("UF"), edtuf_);
    entrada->addLayout(campos);
    auto* form = new QFormLayout;
    resultado(form, "nome", QStringLiteral("Nome"), 80);
    resultado(form, "fantasia", QStringLiteral("Nome fantasia / Apelido"), 40);
    resultado(form, "cep", QStringLiteral("CEP"), 9);
    resultado(form, "endereco", QStringLiteral("Endereço"), 50);
    resultado(form, "numero", QStringLiteral("Número"), 8);
    resultado(form, "complemento", QStringLiteral("Complemento"), 10);
    resultado(form, "bairro", QStringLiteral("Bairro"), 30);
    resultado(form, "cidade", QStringLiteral("Cidade"), 30);
    resultado(form, "ie", QStringLiteral("RG/Insc.Estadual"), 20);
    monta(entrada, form);
    resize(620, 420);

    // Editing either entry field empties the results, so old answers never stand for a new CNPJ or
    // state.
    wireKeys(edtcnpj_, edtuf_);
    clearOnEdit(edtcnpj_);
    clearOnEdit(edtuf_);
}

services::TCadastro_cliente Tfrmbuscacnpjsefaz::consultacnpjsefaz(const QString& cnpj, const QString& uf)
{
    // The field takes digits only: a punctuated CNPJ arrives bare.
    edtcnpj_->setText(store::documents::bareDocument(cnpj));
    edtuf_->setText(uf.trimmed().toUpper());
    exec();
    // The result is built after exec() returns, from what the fields hold at that moment.
    return cadastro();
}

void Tfrmbuscacnpjsefaz::showEvent(QShowEvent* event)
{
    CnpjQueryWindow::showEvent(event);
    ui::common::centreOnScreen(this);
    // The window opens with the CNPJ selected and focused, the same as after a refused query.
    semConsulta();
}

void Tfrmbuscacnpjsefaz::consultar()
{
    const QString cnpj = store::documents::bareDocument(edtcnpj_->text());
    const QString uf = edtuf_->text().trimmed();
    // A missing CNPJ or state gives "Falta dados". A CNPJ that fails validadocumento gives "CNPJ
    // inválido". In both cases no request is sent and the focus returns to the CNPJ.
    if (cnpj.isEmpty() || uf.isEmpty() || !store::documents::validadocumento(cnpj)) {
        ui::common::beep();
        ui::common::mensagem(cnpj.isEmpty() || uf.isEmpty() ? msgFaltaDados : msgCnpjInvalido,
                             ui::common::informacao, this);
        semConsulta();
        return;
    }
    // The NF-e settings as our clients take them: attempts, their interval, the protocol.
    queries::NfeSettings nfe;
    bool lida = false;
    // `lida` becomes true only when configuranfe returns. Otherwise the query stops here, and the
    // fields and results are left as they were.
    ui::common::guarded(this, [&] {
        queries::configuranfe(dm_.banco(), dm_.workingFolder(), nfe);
        lida = true;
    });
    if (!lida)
        return;
    ui::common::WidgetPrompts prompts(this);
    try {
        // The settings read above, the certificate and the prompts bound to this window all go
        // into the request, with the bare CNPJ and the trimmed state.
        const queries::RetConsCad ret = queries::queryRegistry(nfe.comunicacao, nfe.producao, certificado_, prompts,
                                                                  uf, cnpj, nfe.protocolo);
        const services::TCadastro_cliente c = queries::firstRegistration(ret, uf, cnpj);
        // `consultou` false means the reply held no usable registration. The reply's status and
        // reason are then shown as "cStat - xMotivo".
        if (c.consultou)
            mostra(c);
        else
            falhou(QStringLiteral("%1 - %2").arg(ret.cStat).arg(ret.xMotivo));
    } catch (const queries::QueryError& e) {
        // A request that throws ends in the same place as a refused reply: results emptied, then a
        // message.
        falhou(e.texto());
    }
}

void Tfrmbuscacnpjsefaz::falhou(const QString& texto)
{
    // Nothing of an earlier query may pass for this CNPJ's.
    clearResults();
    ui::common::beep();
    ui::common::alerta(texto, QString(), {}, ui::common::informacao, this);
}

void Tfrmbuscacnpjsefaz::mostra(const services::TCadastro_cliente& c)
{
    poe("ie", c.ie);
    poe("nome", c.nome);
    poe("fantasia", c.fantasia);
    poe("cep", c.cep);
    poe("endereco", c.endereco);
    poe("numero", c.numero);
    poe("complemento", c.complemento);
    poe("bairro", c.bairro);
    poe("cidade", c.cidade);
}

void Tfrmbuscacnpjsefaz::cancelar()
{
    // Only the state entry is cleared here; the shared cancel then runs.
    edtuf_->clear();
    CnpjQueryWindow::cancelar();
}

void Tfrmbuscacnpjsefaz::semConsulta()
{
    edtcnpj_->selectAll();
    edtcnpj_->setFocus();
}

services::TCadastro_cliente Tfrmbuscacnpjsefaz::cadastro() const
{
    services::TCadastro_cliente c;
    // Only the name decides `consultou`. Tfrmcadcli::preenche() ignores a result that isn't
    // consulted.
    c.consultou = !valor("nome").isEmpty();
    // The CNPJ is returned as the field holds it, digits only. The caller punctuates it.
    c.cnpj = edtcnpj_->text();
    c.ie = valor("ie");
    c.nome = valor("nome");
    copyAddress(c);
    c.uf = edtuf_->text();
    return c;
}

}  // namespace parties
