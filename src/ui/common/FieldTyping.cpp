#include "ui/common/FieldTyping.h"

#include <QLineEdit>
#include <QValidator>

namespace ui::common {

namespace {

// Rewrites the text as it is edited rather than refusing the key, so that what is typed
// and what is pasted follow the same rule.
class TextRule : public QValidator {
public:
    TextRule(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}
    State validate(QString& input, int& pos) const override
    {
        const qsizetype before = input.size();
        input.remove(QLatin1Char('"'));
        pos -= int(before - input.size());
        if (upper_)
            input = input.toUpper();
        return Acceptable;
    }

private:
    bool upper_;
};

class MoneyRule : public QValidator {
public:
    MoneyRule(bool allowMinus, QObject* parent) : QValidator(parent), allowMinus_(allowMinus) {}
    State validate(QString& input, int&) const override
    {
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        for (const QChar c : input)
            if (!c.isDigit() && c != QLatin1Char(',') && !(allowMinus_ && c == QLatin1Char('-')))
                return Invalid;
        return Acceptable;
    }

private:
    bool allowMinus_;
};

}  // namespace

void capitals(QLineEdit* field)
{
    field->setValidator(new TextRule(true, field));
}

void noDoubleQuote(QLineEdit* field)
{
    field->setValidator(new TextRule(false, field));
}

void money(QLineEdit* field, bool allowMinus)
{
    field->setValidator(new MoneyRule(allowMinus, field));
    field->setAlignment(Qt::AlignRight);
}

}  // namespace ui::common
