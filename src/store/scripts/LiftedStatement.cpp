#include "store/scripts/LiftedStatement.h"

#include <charconv>

namespace store {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('"') || c == QLatin1Char('$');
}

// A quoted text from `at` (on its opening quote); `at` ends past the closing quote.
std::optional<QString> quotedText(const QString& s, qsizetype& at)
{
    QString text;
    for (++at; at < s.size(); ++at) {
        if (s.at(at) != QLatin1Char('\'')) {
            text += s.at(at);
            continue;
        }
        if (at + 1 < s.size() && s.at(at + 1) == QLatin1Char('\'')) {
            text += QLatin1Char('\'');
            ++at;
            continue;
        }
        ++at;
        return text;
    }
    return std::nullopt;  // unterminated
}

// A plain number from `at`: digits with at most one point. Nothing for anything else
// (exponents, a number glued to a name).
std::optional<QVariant> number(const QString& s, qsizetype& at)
{
    const qsizetype start = at;
    bool point = false;
    while (at < s.size() && (s.at(at).isDigit() || (s.at(at) == QLatin1Char('.') && !point))) {
        point = point || s.at(at) == QLatin1Char('.');
        ++at;
    }
    if (at < s.size() && (isWordChar(s.at(at)) || s.at(at) == QLatin1Char('.')))
        return std::nullopt;
    // Digits and a point only: read as plain characters, as the engine would read them.
    const QByteArray text = QStringView(s).mid(start, at - start).toLatin1();
    const char* first = text.constData();
    const char* last = first + text.size();
    if (point) {
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last ? std::optional<QVariant>(value) : std::nullopt;
    }
    qlonglong value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? std::optional<QVariant>(value) : std::nullopt;
}

}  // namespace

std::optional<LiftedStatement> liftLiterals(const QString& statement)
{
    LiftedStatement out;
    out.sql.reserve(statement.size());
    const QString& s = statement;
    qsizetype at = 0;
    while (at < s.size()) {
        const QChar c = s.at(at);
        if (c == QLatin1Char('\'')) {
            const auto text = quotedText(s, at);
            if (!text)
                return std::nullopt;
            out.values.append(*text);
            out.sql += QLatin1Char('?');
        } else if (c == QLatin1Char('"')) {
            // A quoted name, copied as it stands.
            const qsizetype end = s.indexOf(QLatin1Char('"'), at + 1);
            if (end < 0)
                return std::nullopt;
            out.sql += QStringView(s).mid(at, end - at + 1);
            at = end + 1;
        } else if (c.isDigit() && (at == 0 || !isWordChar(s.at(at - 1)))) {
            const auto value = number(s, at);
            if (!value)
                return std::nullopt;
            out.values.append(*value);
            out.sql += QLatin1Char('?');
        } else if (c == QLatin1Char('-') && at + 1 < s.size() && s.at(at + 1) == QLatin1Char('-')) {
            return std::nullopt;  // a comment: not ours
        } else {
            out.sql += c;
            ++at;
        }
    }
    return out;
}

}  // namespace store
