#include "store/helpers/SearchPattern.h"

namespace store {

QString searchPattern(const QString& texto)
{
    QString padrao;
    for (QChar c : texto) {
        if (c == QLatin1Char(' '))
            padrao += QStringLiteral("* ");
        else if (c != QLatin1Char('*'))
            padrao += c;
    }
    padrao = padrao.trimmed();
    if (!padrao.isEmpty() && !padrao.endsWith(QLatin1Char('*')))
        padrao += QLatin1Char('*');
    return padrao;
}

QString upperBound(const QString& texto)
{
    QString next = texto;
    next[next.size() - 1] = QChar(char16_t(next.back().unicode() + 1));
    return next;
}

}  // namespace store
