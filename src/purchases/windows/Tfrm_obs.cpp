/*
 * A modal dialog for editing the note of one purchase, read and written through the file access
 * object given to the constructor. mostrar stores the purchase number and then runs exec, so the
 * number is in place before showEvent reads that purchase's note into the text box on each
 * appearance. Salvar writes the text back and closes with accept only when the write reports
 * success; Cancelar and Escape reject without writing.
 */
#include "purchases/windows/Tfrm_obs.h"

#include "purchases/notes/PurchaseNote.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchases {

Tfrm_obs::Tfrm_obs(store::files::FileAccess acesso, QWidget* parent)
    : QDialog(parent),
      acesso_(std::move(acesso)),
      edtobs_(new QPlainTextEdit),
      btsalvar_(new QPushButton(QStringLiteral("Salvar"))),
      btcancelar_(new QPushButton(QStringLiteral("Cancelar")))
{
    setWindowTitle(QStringLiteral("Observação"));
    edtobs_->setObjectName(QStringLiteral("edtobs"));
    btsalvar_->setObjectName(QStringLiteral("btsalvar"));
    btcancelar_->setObjectName(QStringLiteral("btcancelar"));
    auto* titulo = new QLabel(QStringLiteral("Observações"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);

    // Neither button becomes the dialog's default, so Enter never saves or cancels by itself.
    for (QPushButton* b : {btsalvar_, btcancelar_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btsalvar_);
    buttons->addWidget(btcancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(edtobs_);
    layout->addLayout(buttons);
    resize(620, 380);

    connect(btsalvar_, &QPushButton::clicked, this, &Tfrm_obs::salvar);
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
    (new ui::common::FieldKeys(this, [this] { reject(); }))->add(edtobs_, ui::common::FieldKeys::Moves::EscapeOnly);
}

int Tfrm_obs::mostrar(int numero)
{
    // Set before exec because showEvent, which runs inside exec, reads the note of numero_.
    numero_ = numero;
    return exec();
}

void Tfrm_obs::showEvent(QShowEvent* event)
{
    edtobs_->clear();
    // Read on every show, so reopening the same dialog object shows the note as it is stored now,
    // not the text left from the last time.
    edtobs_->setPlainText(purchases::readPurchaseNote(acesso_, numero_));
    edtobs_->setFocus();
    ui::common::centreOnScreen(this);
    QDialog::showEvent(event);
}

void Tfrm_obs::salvar()
{
    // The window stays open with the text, so nothing typed is lost: the user can try
    // again once the file server is back, or cancel knowingly.
    if (!purchases::writePurchaseNote(acesso_, numero_, edtobs_->toPlainText())) {
        ui::common::mensagem(msgObsNaoGravada, ui::common::informacao, this);
        return;
    }
    accept();
}

}  // namespace purchases
