#include "store/helpers/Dates.h"

#include <QTime>

namespace store {

QDate dateFromText(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, shortDateFormat);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

bool datavalida(const QString& text)
{
    return dateFromText(text).isValid();
}

bool horavalida(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"})
        if (QTime::fromString(t, QLatin1String(format)).isValid())
            return true;
    return false;
}

QString primeirodiames(const QDate& today)
{
    return QStringLiteral("01/") + today.toString(shortDateFormat).mid(3, 7);
}

QString ultimodiames(const QDate& today)
{
    return QStringLiteral("%1/").arg(today.daysInMonth(), 2, 10, QLatin1Char('0'))
        + today.toString(shortDateFormat).mid(3, 7);
}

}  // namespace store
