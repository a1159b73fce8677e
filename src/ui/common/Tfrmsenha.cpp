#include "ui/common/Tfrmsenha.h"

#include "store/access/Access.h"
#include "store/access/SignInDelay.h"
#include "store/sql/StoreError.h"
#include "ui/common/Colours.h"
#include "ui/common/FieldKeys.h"
#include "ui/common/FieldTyping.h"
#include "ui/common/FocusColours.h"
#include "ui/common/Messages.h"
#include "ui/common/Placement.h"
#include "ui/common/WithName.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui::common {

Tfrmsenha::Tfrmsenha(store::Database& banco, store::access::SignInDelay& espera, QWidget* parent)
    : QDialog(parent),
      banco_(banco),
      espera_(espera),
      edtuser_(withName(new QLineEdit, "edtuser")),
      edtsenha_(withName(new QLineEdit, "edtsenha")),
      btok_(withName(new QPushButton(QStringLiteral("ENTER - Ok")), "btok")),
      btcancelar_(withName(new QPushButton(QStringLiteral("Cancelar")), "btcancelar"))
{
    setWindowTitle(QStringLiteral("Segurança"));
    edtsenha_->setEchoMode(QLineEdit::Password);
    // One "*" per typed character, whatever the style would draw.
    edtsenha_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    for (QLineEdit* e : {edtuser_, edtsenha_}) {
        capitals(e);
        focusColours(e, colours::janela, colours::cinzaClaro);
        e->setMinimumWidth(220);
    }
    for (QPushButton* b : {btok_, btcancelar_})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Usuário")), edtuser_);
    form->addRow(new QLabel(QStringLiteral("Senha")), edtsenha_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btok_);
    buttons->addWidget(btcancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setTabOrder(edtuser_, edtsenha_);
    setTabOrder(edtsenha_, btok_);
    setTabOrder(btok_, btcancelar_);

    auto* keys = new FieldKeys(this, [this] { reject(); });
    keys->onEnter(edtuser_, [this] {
        if (!signInByBadge())
            edtsenha_->setFocus();
    });
    keys->onEnter(edtsenha_, [this] {
        if (!signInByBadge())
            btok_->click();
    });
    connect(btok_, &QPushButton::clicked, this, &Tfrmsenha::ok);
    connect(btcancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmsenha::showEvent(QShowEvent* event)
{
    centreOnScreen(this);
    edtuser_->setFocus();
    QDialog::showEvent(event);
}

bool Tfrmsenha::signInByBadge()
{
    const QString lido = edtuser_->text();
    if (lido.isEmpty() || !store::access::looksLikeBadge(lido))
        return false;
    std::optional<store::access::Badge> c;
    try {
        c = store::access::findBadge(banco_, lido);
    } catch (const store::StoreError& e) {
        mensagem(e.message(), informacao, this);
        return true;
    }
    if (c) {
        edtuser_->setText(c->codenome);
        edtsenha_->setText(c->senha);
        btok_->click();
    } else {
        beep();
        mensagem(QStringLiteral("Usuário não encontrado !"), informacao, this);
        edtuser_->clear();
        edtsenha_->clear();
        edtuser_->setFocus();
    }
    return true;
}

void Tfrmsenha::ok()
{
    std::chrono::milliseconds espera{0};
    if (!edtuser_->text().isEmpty() && !edtsenha_->text().isEmpty()) {
        try {
            const auto f = espera_.checkSignIn(banco_, acesso_, edtuser_->text(), edtsenha_->text(),
                                             [&](std::chrono::milliseconds e) { espera = e; });
            if (f) {
                autorizado_ = true;
                quem_ = f->codigo;
                nomequem_ = f->nome;
            }
        } catch (const store::StoreError& e) {
            mensagem(e.message(), informacao, this);
        }
    }
    if (autorizado_)
        accept();
    else if (espera.count() > 0)
        refuseAfter(espera);
    else
        reject();
}

void Tfrmsenha::refuseAfter(std::chrono::milliseconds espera)
{
    // A timer, not a sleep: the window keeps drawing, and nothing typed or pressed
    // meanwhile (Escape included) shortens the wait or tries again.
    for (QWidget* w : std::initializer_list<QWidget*>{edtuser_, edtsenha_, btok_, btcancelar_})
        w->setEnabled(false);
    esperando_ = true;
    // Precise: ended early, the next try would find the name still waiting in the database.
    QTimer::singleShot(espera, Qt::PreciseTimer, this, [this] {
        esperando_ = false;
        reject();
    });
}

void Tfrmsenha::done(int r)
{
    if (!esperando_)
        QDialog::done(r);
}

}  // namespace ui::common
