#include "ui/common/Tfrmalerta2.h"

#include "ui/common/WithName.h"

#include <QPlainTextEdit>

namespace ui::common {

namespace {
constexpr int alturaMemo = 220;
}

Tfrmalerta2::Tfrmalerta2(QWidget* parent)
    : AlertWindow(parent, QStringLiteral("Enter - Ok"), alturaMemo + 10), obs_(withName(new QPlainTextEdit(this), "obs"))
{
    obs_->setReadOnly(true);
    // The window answers Enter and Escape; the memo is only looked at.
    obs_->setFocusPolicy(Qt::NoFocus);
    fitWidth(screenWidthOf());
}

void Tfrmalerta2::setRows(const QStringList& linhas)
{
    obs_->setPlainText(linhas.join(QLatin1Char('\n')));
}

void Tfrmalerta2::placeBody(int top, int width)
{
    if (obs_)
        obs_->setGeometry(10, top, width, alturaMemo);
}

}  // namespace ui::common
