#include "store/sql/SqlText.h"

#include "store/helpers/Formatting.h"

namespace store::sql {

QString literal(const QString& text, int width)
{
    const QString value = width > 0 ? text.left(width) : text;
    if (value.isEmpty())
        return QStringLiteral("null");
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : value) {
        if (c == QLatin1Char('\''))
            out += QStringLiteral("''");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("'||chr(10)||'");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("'||chr(13)||'");
        else if (c == QChar(0))
            continue;  // neither engine stores NUL inside a text
        else
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString number(double value)
{
    return valorsql(value);
}

QString integer(qint64 value)
{
    return QString::number(value);
}

QString boolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString date(const QDate& value)
{
    return value.isValid() ? QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                           : QStringLiteral("null");
}

QString time(const QTime& value)
{
    return value.isValid() ? QLatin1Char('\'') + value.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'')
                           : QStringLiteral("null");
}

}  // namespace store::sql
