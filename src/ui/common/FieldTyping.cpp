#include "ui/common/FieldTyping.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QValidator>

namespace ui::common {

namespace {

// Rewrites the text as it is edited rather than refusing the key, so that what is typed
// and what is pasted follow the same rule.
class TextRule : public QValidator {
public:
    enum Case { AsTyped, Upper, Lower };
    TextRule(Case letters, QObject* parent) : QValidator(parent), case_(letters) {}
    State validate(QString& input, int& pos) const override
    {
        const qsizetype before = input.size();
        input.remove(QLatin1Char('"'));
        pos -= int(before - input.size());
        if (case_ == Upper)
            input = input.toUpper();
        else if (case_ == Lower)
            input = input.toLower();
        return Acceptable;
    }

private:
    Case case_;
};

class MoneyRule : public QValidator {
public:
    MoneyRule(bool allowMinus, QObject* parent) : QValidator(parent), allowMinus_(allowMinus) {}
    // A shown value ("     1.234,56") keeps its thousands points while it is edited: only
    // a point with no comma after it is a typed decimal mark. Blanks of the padding go.
    State validate(QString& input, int& cursor) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i)
            if (input[i] == QLatin1Char(' ')) {
                input.remove(i, 1);
                if (i < cursor)
                    --cursor;
            }
        const qsizetype comma = input.lastIndexOf(QLatin1Char(','));
        for (qsizetype i = comma + 1; i < input.size(); ++i)
            if (input[i] == QLatin1Char('.'))
                input[i] = QLatin1Char(',');
        if (input.count(QLatin1Char(',')) > 1)
            return Invalid;
        for (const QChar c : input)
            if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')
                && !(allowMinus_ && c == QLatin1Char('-')))
                return Invalid;
        return Acceptable;
    }

private:
    bool allowMinus_;
};

}  // namespace

void capitals(QLineEdit* field)
{
    field->setValidator(new TextRule(TextRule::Upper, field));
}

void lowerCase(QLineEdit* field)
{
    field->setValidator(new TextRule(TextRule::Lower, field));
}

void noDoubleQuote(QLineEdit* field)
{
    field->setValidator(new TextRule(TextRule::AsTyped, field));
}

void digits(QLineEdit* field)
{
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

void money(QLineEdit* field, bool allowMinus)
{
    field->setValidator(new MoneyRule(allowMinus, field));
    field->setAlignment(Qt::AlignRight);
}

}  // namespace ui::common
