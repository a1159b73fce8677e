#include "inbox/windows/ReasonDialog.h"

#include "ui/common/KeyButton.h"
#include "ui/common/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace inbox {

namespace {

constexpr int minimo = 15;
constexpr int maximo = 255;

}  // namespace

ReasonDialog::ReasonDialog(QWidget* parent) : QDialog(parent), edtjust_(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Operação não Realizada"));
    edtjust_->setObjectName(QStringLiteral("edtjust"));
    edtjust_->setMaxLength(maximo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Justificativa (de %1 a %2 caracteres):").arg(minimo).arg(maximo)));
    layout->addWidget(edtjust_);
    auto* botoes = new QHBoxLayout;
    QPushButton* btenvia = ui::common::keyButton(QStringLiteral("ENTER - Enviar"));
    btenvia->setObjectName(QStringLiteral("btenvia"));
    QPushButton* btvolta = ui::common::keyButton(QStringLiteral("ESC - Voltar"));
    btvolta->setObjectName(QStringLiteral("btvolta"));
    botoes->addStretch();
    botoes->addWidget(btenvia);
    botoes->addWidget(btvolta);
    layout->addLayout(botoes);
    connect(btenvia, &QPushButton::clicked, this, &ReasonDialog::envia);
    connect(btvolta, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtjust_, &QLineEdit::returnPressed, this, &ReasonDialog::envia);
    resize(560, sizeHint().height());
}

std::optional<QString> ReasonDialog::pede()
{
    edtjust_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return edtjust_->text().trimmed();
}

void ReasonDialog::envia()
{
    const qsizetype tamanho = edtjust_->text().trimmed().size();
    if (tamanho < minimo) {
        ui::common::recusa(QStringLiteral("A justificativa deve ter de %1 a %2 caracteres (tem %3).")
                               .arg(minimo)
                               .arg(maximo)
                               .arg(tamanho),
                           this);
        edtjust_->setFocus();
        return;
    }
    accept();
}

}  // namespace inbox
