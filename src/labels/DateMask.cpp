/*
 * Formats a date and time by walking a mask one run of the same letter at a time, each run chosen
 * by its letter and length; quoted text is copied without its quotes. The Portuguese (Brazil)
 * locale, built once, supplies the day and month names.
 */
#include "labels/DateMask.h"

#include "store/helpers/Text.h"

#include <QLocale>

namespace labels {

namespace {

const QLocale& brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// How many times `c` repeats from `at` (case-insensitive).
int runOf(const QString& mask, qsizetype at, QChar c)
{
    int n = 0;
    while (at + n < mask.size() && mask.at(at + n).toLower() == c)
        ++n;
    return n;
}

QString padded(int value, int width)
{
    return store::zeros(value, width);
}

QString dayText(const QDate& d, int n)
{
    switch (n) {
    case 1: return QString::number(d.day());
    case 2: return padded(d.day(), 2);
    // Three d give the short weekday name, four or more the long one.
    case 3: return brazil().dayName(d.dayOfWeek(), QLocale::ShortFormat);
    default: return brazil().dayName(d.dayOfWeek(), QLocale::LongFormat);
    }
}

QString monthText(const QDate& d, int n)
{
    switch (n) {
    case 1: return QString::number(d.month());
    case 2: return padded(d.month(), 2);
    case 3: return brazil().monthName(d.month(), QLocale::ShortFormat);
    default: return brazil().monthName(d.month(), QLocale::LongFormat);
    }
}

}  // namespace

QString mascaraData(const QDateTime& value, const QString& mask)
{
    if (mask.trimmed().isEmpty()) {
        const QString date = value.date().toString(QStringLiteral("dd/MM/yyyy"));
        // The time is added only when it is not midnight, so a bare date prints without
        // "00:00:00".
        return value.time() == QTime(0, 0) ? date : date + value.time().toString(QStringLiteral(" hh:mm:ss"));
    }
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;  // "m" right after an hour means minutes
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i).toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // An unclosed quote copies the rest of the mask.
            const qsizetype end = mask.indexOf(mask.at(i), i + 1);
            out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        const int n = runOf(mask, i, c);
        if (c == QLatin1Char('d')) {
            out += dayText(d, n);
        } else if (c == QLatin1Char('m')) {
            // As a month, mmm gives the short Portuguese name and four or more m the long one.
            out += afterHour ? (n >= 2 ? padded(t.minute(), 2) : QString::number(t.minute())) : monthText(d, n);
        } else if (c == QLatin1Char('y')) {
            // A run of one or two y gives the last two digits of the year; three or more give four
            // digits.
            out += n <= 2 ? padded(d.year() % 100, 2) : padded(d.year(), 4);
        } else if (c == QLatin1Char('h')) {
            out += n >= 2 ? padded(t.hour(), 2) : QString::number(t.hour());
        } else if (c == QLatin1Char('n')) {
            out += n >= 2 ? padded(t.minute(), 2) : QString::number(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += n >= 2 ? padded(t.second(), 2) : QString::number(t.second());
        } else if (c == QLatin1Char('z')) {
            out += n >= 3 ? padded(t.msec(), 3) : QString::number(t.msec());
        } else {
            // Any other character, separators included, is copied as its whole run.
            out += mask.mid(i, n);
        }
        // Spaces and colons keep the previous afterHour, so in "hh:mm" the colon does not reset it
        // and mm gives minutes, while in "dd/mm" it gives the month.
        if (c != QLatin1Char(' ') && c != QLatin1Char(':'))
            afterHour = c == QLatin1Char('h');
        i += n;
    }
    return out;
}

}  // namespace labels
