#include "store/sql/Statement.h"

#include "store/schema/Schema.h"

namespace store::sql {

QString columnText(const QString& table, const QString& column, const QString& value)
{
    return literal(value, schema::columnWidth(table, column));
}

QVariant boundText(const QString& table, const QString& column, const QString& value)
{
    if (value.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    const int width = schema::columnWidth(table, column);
    return width > 0 ? value.left(width) : value;
}

template <class Self>
Self& Assignments<Self>::raw(const QString& column, const QString& expression)
{
    values_.append({schema::quotedName(column), expression});
    return static_cast<Self&>(*this);
}

template class Assignments<Insert>;
template class Assignments<Update>;

QString Insert::sql() const
{
    // Built in one buffer: a large invoice builds a thousand of these.
    qsizetype length = table_.size() + 32;
    for (const auto& [column, value] : values_)
        length += column.size() + value.size() + 2;
    QString text;
    text.reserve(length);
    text += QLatin1StringView("insert into ");
    text += table_;
    if (spacing_ != Spacing::Tight)
        text += QLatin1Char(' ');
    const auto list = [&text, this](auto part) {
        text += QLatin1Char('(');
        for (qsizetype i = 0; i < values_.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            text += part(values_.at(i));
        }
        text += QLatin1Char(')');
    };
    list([](const QPair<QString, QString>& v) -> const QString& { return v.first; });
    text += QLatin1StringView(" values");
    if (spacing_ == Spacing::Spaced)
        text += QLatin1Char(' ');
    list([](const QPair<QString, QString>& v) -> const QString& { return v.second; });
    text += QLatin1Char(';');
    return text;
}

QString Update::sql() const
{
    QStringList sets;
    for (const auto& [column, value] : values_)
        sets << column + QLatin1Char('=') + value;
    QString text = QStringLiteral("update %1 set %2").arg(table_, sets.join(QLatin1Char(',')));
    if (!where_.isEmpty())
        text += QStringLiteral(" where ") + where_;
    return text + QLatin1Char(';');
}

}  // namespace store::sql
