#include "ui/common/FormParts.h"

#include "ui/common/ReadOnlyLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui::common {

QLabel* heading(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* displayOnly()
{
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    readOnlyLook(e);
    return e;
}

int widthNeeded(const QLineEdit* field, const QString& sample)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QMargins margins = field->textMargins();
    // The line edit's own side margin for the cursor, beside the style's frame.
    constexpr int cursorRoom = 4;
    const QSize text(field->fontMetrics().horizontalAdvance(sample) + margins.left() + margins.right() + cursorRoom,
                     field->sizeHint().height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width();
}

void widthFor(QLineEdit* field, const QString& sample)
{
    field->setFixedWidth(widthNeeded(field, sample));
}

QString longestSample(int length, Holds holds)
{
    if (holds == Holds::Digits)
        return QString(length, QLatin1Char('0'));
    // Names and descriptions in capitals: the alphabet over and over is wider than real
    // text, whose blanks and narrow letters (I, L, T) make up for the odd W or M.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString sample;
    while (sample.size() < length)
        sample += letters;
    return sample.left(length);
}

void fitLength(QLineEdit* field, int length, Holds holds)
{
    field->setMinimumWidth(widthNeeded(field, longestSample(length, holds)));
}

QLineEdit* dateField()
{
    auto* e = new QLineEdit;
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

}  // namespace ui::common
