#include "parties/windows/CnpjQueryWindow.h"

#include "ui/common/FieldKeys.h"
#include "ui/common/FormParts.h"
#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parties {

namespace {

const QString msgSemConsulta = QStringLiteral("Não foi realizada nenhuma consulta !");

}  // namespace

CnpjQueryWindow::CnpjQueryWindow(const QString& caption, const char* chave, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      chave_(chave),
      btconsultar_(ui::common::keyButton(QStringLiteral("Consultar"))),
      btconfirmar_(ui::common::keyButton(QStringLiteral("Confirmar"))),
      btcancelar_(ui::common::keyButton(QStringLiteral("ESC - Cancelar")))
{
    setWindowTitle(caption);
    setModal(true);
    btconsultar_->setObjectName(QStringLiteral("btconsultar"));
    btconfirmar_->setObjectName(QStringLiteral("btconfirmar"));
    btcancelar_->setObjectName(QStringLiteral("btcancelar"));
    connect(btconsultar_, &QPushButton::clicked, this, [this] { consultar(); });
    connect(btconfirmar_, &QPushButton::clicked, this, &CnpjQueryWindow::confirmar);
    connect(btcancelar_, &QPushButton::clicked, this, [this] { cancelar(); });
}

QLineEdit* CnpjQueryWindow::resultado(QFormLayout* form, const char* nome, const QString& rotulo, int /*limite*/)
{
    QLineEdit* e = ui::common::displayOnly();
    e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
    // Nothing is typed here, so the field's limit is not applied: a maximum length would
    // cut the answer silently before the registration gets it.
    resultados_.insert(QLatin1String(nome), e);
    form->addRow(rotulo, e);
    return e;
}

QString CnpjQueryWindow::valor(const char* nome) const
{
    return resultados_.value(QLatin1String(nome))->text();
}

void CnpjQueryWindow::poe(const char* nome, const QString& valor)
{
    resultados_.value(QLatin1String(nome))->setText(valor);
}

void CnpjQueryWindow::clearResults()
{
    for (QLineEdit* e : std::as_const(resultados_))
        e->clear();
}

void CnpjQueryWindow::copyAddress(services::TCadastro_cliente& c) const
{
    c.fantasia = valor("fantasia");
    c.endereco = valor("endereco");
    c.numero = valor("numero");
    c.complemento = valor("complemento");
    c.bairro = valor("bairro");
    c.cep = valor("cep");
    c.cidade = valor("cidade");
}

void CnpjQueryWindow::monta(QLayout* entrada, QLayout* resultados)
{
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btconsultar_);
    botoes->addStretch();
    botoes->addWidget(btconfirmar_);
    botoes->addWidget(btcancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entrada);
    layout->addLayout(resultados);
    layout->addLayout(botoes);
}

void CnpjQueryWindow::wireKeys(QWidget* primeiro, QWidget* ultimo)
{
    auto* keys = new ui::common::FieldKeys(this, [this] { cancelar(); });
    keys->add(primeiro).onEnter(ultimo, [this] { consultar(); });
}

void CnpjQueryWindow::clearOnEdit(QLineEdit* campo)
{
    // Results belong to what they were asked for.
    connect(campo, &QLineEdit::textEdited, this, [this] { clearResults(); });
}

void CnpjQueryWindow::confirmar()
{
    if (!valor(chave_).isEmpty()) {
        accept();
        return;
    }
    ui::common::beep();
    ui::common::mensagem(msgSemConsulta, ui::common::informacao, this);
    semConsulta();
}

void CnpjQueryWindow::cancelar()
{
    reject();
}

void CnpjQueryWindow::reject()
{
    clearResults();
    QDialog::reject();
}

}  // namespace parties
