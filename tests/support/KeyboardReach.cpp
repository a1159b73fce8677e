#include "support/KeyboardReach.h"

#include "ui/common/KeyButton.h"

#include <QPushButton>
#include <QSet>

namespace testsupport {

QStringList buttonsOutOfReach(QWidget& window)
{
    // What Tab walks through, from the window round to itself.
    QSet<const QWidget*> chain;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.insert(w);
    QStringList out;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&window) || b->window() != &window)
            continue;
        if (!chain.contains(b) && !ui::common::captionNamesKey(b->text()))
            out << b->text();
    }
    return out;
}

}  // namespace testsupport
