#include "store/sql/Statement.h"

#include "store/helpers/Decimal.h"
#include "store/sql/SqlText.h"
#include "store/sql/StoreError.h"

#include <QDate>
#include <QTime>

namespace store::sql {

namespace {

// Walks `sql`, calling `mark(at)` for each "?" outside '…' and "…".
template <class F>
void eachMark(const QString& sql, F mark)
{
    QChar quote;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            mark(at);
        }
    }
}

QString literalValue(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().sql();
    if (v.isNull())
        return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return integer(v.toLongLong());
    case QMetaType::Double:
        return number(v.toDouble());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QTime:
        return time(v.toTime());
    default:
        return literal(v.toString());
    }
}

}  // namespace

StoreError wrongCount(const Statement& statement)
{
    return StoreError(QStringLiteral("Comando SQL com %1 marcas \"?\" e %2 valores: %3")
                          .arg(QString::number(markCount(statement.sql)), QString::number(statement.values.size()),
                               statement.sql));
}

qsizetype markCount(const QString& sql)
{
    qsizetype n = 0;
    eachMark(sql, [&n](qsizetype) { ++n; });
    return n;
}

QString literalText(const Statement& statement)
{
    if (markCount(statement.sql) != statement.values.size())
        throw wrongCount(statement);
    QString text;
    text.reserve(statement.sql.size() + 16 * statement.values.size());
    qsizetype copied = 0;
    qsizetype next = 0;
    eachMark(statement.sql, [&](qsizetype at) {
        text += QStringView(statement.sql).mid(copied, at - copied);
        text += literalValue(statement.values.at(next++));
        copied = at + 1;
    });
    text += QStringView(statement.sql).mid(copied);
    return text;
}

QVariant dateValue(const QDate& value)
{
    if (!value.isValid())
        return {};
    // The ISO form is "yyyy-MM-dd" for the years it covers, without the locale's formatter.
    return value.year() >= 1 && value.year() <= 9999 ? QVariant(value.toString(Qt::ISODate))
                                                      : QVariant(value.toString(QStringLiteral("yyyy-MM-dd")));
}

QVariant textValue(const QString& value, int width)
{
    QString text = width > 0 ? value.left(width) : value;
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    // Neither engine stores NUL inside a text.
    return text.contains(QChar(0)) ? text.remove(QChar(0)) : text;
}

QVariant timeValue(const QTime& value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("HH:mm:ss"))) : QVariant();
}

QVariant decimalValue(const Decimal& value)
{
    return QVariant::fromValue(value);
}

QVariant boundValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toDouble();
    return value;
}

}  // namespace store::sql
