#include "support/ScreenFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace testsupport {

bool fitsTheScreen(QWidget& window)
{
    window.resize(qMin(window.width(), screenWidth), qMin(window.height(), screenHeight));
    QApplication::processEvents();
    return window.frameGeometry().width() <= screenWidth && window.width() <= screenWidth;
}

bool showsWhole(const QLineEdit& field, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    const int frame = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    constexpr int cursorMargin = 2;  // QLineEdit keeps two pixels each side for its cursor
    const int room = field.width() - 2 * frame - margins.left() - margins.right() - 2 * cursorMargin;
    return room >= field.fontMetrics().horizontalAdvance(text);
}

}  // namespace testsupport
