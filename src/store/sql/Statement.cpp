#include "store/sql/Statement.h"

#include "store/schema/Schema.h"

namespace store::sql {

QString columnText(const QString& table, const QString& column, const QString& value)
{
    return literal(value, schema::columnWidth(table, column));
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
    QStringList columns;
    QStringList literals;
    for (const auto& [column, value] : values_) {
        columns << column;
        literals << value;
    }
    const QString afterTable = spacing_ == Spacing::Tight ? QString() : QStringLiteral(" ");
    const QString afterValues = spacing_ == Spacing::Spaced ? QStringLiteral(" ") : QString();
    return QStringLiteral("insert into ") + table_ + afterTable + QLatin1Char('(') + columns.join(QLatin1Char(','))
        + QStringLiteral(") values") + afterValues + QLatin1Char('(') + literals.join(QLatin1Char(','))
        + QStringLiteral(");");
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
