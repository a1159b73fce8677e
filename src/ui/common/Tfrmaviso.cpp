#include "ui/common/Tfrmaviso.h"

#include "ui/common/Colours.h"
#include "ui/common/Messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ui::common {

namespace {
QLabel* noticeLine(int pointSize, bool bold)
{
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}
}  // namespace

Tfrmaviso::Tfrmaviso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      aviso_(noticeLine(13, true)),
      avisar_(noticeLine(11, false)),
      avisar1_(noticeLine(11, false))
{
    setWindowTitle(QStringLiteral("A  T  E  N  Ç  Ã  O"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* titulo = new QPlainTextEdit(QStringLiteral("A T E N Ç Ã O"));
    titulo->setReadOnly(true);
    titulo->setFocusPolicy(Qt::NoFocus);
    titulo->setFixedHeight(34);
    titulo->setFrameShape(QFrame::NoFrame);
    titulo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    QPalette p = titulo->palette();
    p.setColor(QPalette::Base, colours::tituloAtivo);
    p.setColor(QPalette::Text, Qt::white);
    titulo->setPalette(p);
    titulo->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(aviso_);
    layout->addWidget(avisar_);
    layout->addWidget(avisar1_);
    setFixedWidth(520);
}

void Tfrmaviso::mostrar()
{
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Tfrmaviso* Tfrmaviso::mostrar(QWidget* parent, const QString& aviso, const QString& avisar)
{
    auto* w = new Tfrmaviso(alertParent(parent));
    w->aviso()->setText(aviso);
    w->avisar()->setText(avisar);
    w->mostrar();
    return w;
}

void Tfrmaviso::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        repaint();
    QDialog::changeEvent(event);
}

}  // namespace ui::common
