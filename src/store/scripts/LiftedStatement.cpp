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
    qsizetype from = at + 1;
    for (;;) {
        const qsizetype quote = s.indexOf(QLatin1Char('\''), from);
        if (quote < 0)
            return std::nullopt;  // unterminated
        text += QStringView(s).mid(from, quote - from);
        if (quote + 1 < s.size() && s.at(quote + 1) == QLatin1Char('\'')) {
            text += QLatin1Char('\'');
            from = quote + 2;
            continue;
        }
        at = quote + 1;
        return text;
    }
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
    char text[64];
    if (at - start > qsizetype(sizeof text))
        return std::nullopt;
    for (qsizetype i = start; i < at; ++i)
        text[i - start] = char(s.at(i).unicode());
    const char* first = text;
    const char* last = first + (at - start);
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
    qsizetype copied = 0;  // text before this is already in out.sql
    const auto copyUpTo = [&](qsizetype end) { out.sql += QStringView(s).mid(copied, end - copied); };
    while (at < s.size()) {
        const QChar c = s.at(at);
        if (c == QLatin1Char('\'')) {
            copyUpTo(at);
            const auto text = quotedText(s, at);
            if (!text)
                return std::nullopt;
            out.values.append(*text);
            out.sql += QLatin1Char('?');
            copied = at;
        } else if (c == QLatin1Char('"')) {
            // A quoted name, kept as it stands.
            const qsizetype end = s.indexOf(QLatin1Char('"'), at + 1);
            if (end < 0)
                return std::nullopt;
            at = end + 1;
        } else if (c.isDigit() && (at == 0 || !isWordChar(s.at(at - 1)))) {
            copyUpTo(at);
            const auto value = number(s, at);
            if (!value)
                return std::nullopt;
            out.values.append(*value);
            out.sql += QLatin1Char('?');
            copied = at;
        } else if (c == QLatin1Char('-') && at + 1 < s.size() && s.at(at + 1) == QLatin1Char('-')) {
            return std::nullopt;  // a comment: not ours
        } else {
            ++at;
        }
    }
    copyUpTo(s.size());
    return out;
}

}  // namespace store
