#include "ui/common/AlertWindow.h"

#include "ui/common/Colours.h"
#include "ui/common/Messages.h"
#include "ui/common/WithName.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace ui::common {

namespace {
constexpr int larguraNormal = 1253;
constexpr int margem = 10;
constexpr int alturaPainel = 110;
constexpr int alturaBotoes = 36;
constexpr int larguraBotao = 170;
constexpr int fonteNormal = 15;
constexpr int fontePequena = 12;

QLabel* messageLine(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* alertButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The window itself answers the keys; a focused button would take Enter for itself.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

AlertWindow::AlertWindow(QWidget* parent, const QString& okCaption, int extraHeight)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      extraHeight_(extraHeight),
      panel_(new QFrame(this)),
      alerta1_(withName(messageLine(panel_), "alerta1")),
      alerta2_(withName(messageLine(panel_), "alerta2")),
      btok_(withName(alertButton(okCaption, this), "btok")),
      btcancela_(withName(alertButton(QStringLiteral("ESC - Voltar"), this), "btcancela"))
{
    setWindowTitle(QStringLiteral("Atenção"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setAutoFillBackground(true);
    QPalette p = panel_->palette();
    p.setColor(QPalette::Window, colours::janela);
    p.setColor(QPalette::WindowText, colours::tituloAtivo);
    panel_->setPalette(p);
    connect(btok_, &QPushButton::clicked, this, &AlertWindow::pressOk);
    connect(btcancela_, &QPushButton::clicked, this, &AlertWindow::pressBack);
    fitWidth(screenWidthOf());
}

int AlertWindow::screenWidthOf() const
{
    const QScreen* s = screen();
    return s ? s->geometry().width() : larguraNormal + 100;
}

void AlertWindow::setLines(const QString& texto1, const QString& texto2)
{
    alerta1_->setText(texto1);
    alerta2_->setText(texto2);
}

void AlertWindow::fitWidth(int larguraTela)
{
    if (larguraTela <= larguraTelaPequena)
        place(larguraNormal - reducao, fontePequena);
    else
        place(larguraNormal, fonteNormal);
}

void AlertWindow::place(int width, int fontSize)
{
    const int inner = width - 2 * margem;
    panel_->setGeometry(margem, margem, inner, alturaPainel);
    alerta1_->setGeometry(margem, 12, inner - 2 * margem, 40);
    alerta2_->setGeometry(margem, 58, inner - 2 * margem, 40);
    QFont f = font();
    f.setPointSize(fontSize);
    f.setBold(true);
    alerta1_->setFont(f);
    alerta2_->setFont(f);

    const int bodyTop = margem + alturaPainel + margem;
    placeBody(bodyTop, inner);
    const int buttonsTop = bodyTop + extraHeight_;
    btcancela_->setGeometry(width - margem - larguraBotao, buttonsTop, larguraBotao, alturaBotoes);
    btok_->setGeometry(width - 2 * (margem + larguraBotao), buttonsTop, larguraBotao, alturaBotoes);
    setFixedSize(width, buttonsTop + alturaBotoes + margem);
}

void AlertWindow::showEvent(QShowEvent* event)
{
    confirmou_ = false;
    btok_->setVisible(tipo_ == pergunta);
    QDialog::showEvent(event);
}

void AlertWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (tipo_ == pergunta)
            pressOk();
        else
            pressBack();
        break;
    case Qt::Key_Escape: pressBack(); break;
    default: break;
    }
}

void AlertWindow::pressOk()
{
    if (!okAllowed())
        return;
    confirmou_ = true;
    accept();
}

void AlertWindow::pressBack()
{
    confirmou_ = false;
    reject();
}

}  // namespace ui::common
