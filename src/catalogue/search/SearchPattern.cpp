#include "catalogue/search/SearchPattern.h"

namespace catalogue {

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

}  // namespace catalogue
