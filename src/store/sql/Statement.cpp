#include "store/sql/Statement.h"

#include "store/schema/Schema.h"
#include "store/sql/SqlText.h"

namespace store::sql {

QString textValue(const QString& table, const QString& column, const QString& value)
{
    return literal(value, schema::columnWidth(table, column));
}

QString numberValue(double value) { return number(value); }
QString integerValue(qint64 value) { return integer(value); }
QString flagValue(bool value) { return boolean(value); }
QString dateValue(const QDate& value) { return date(value); }
QString timeValue(const QTime& value) { return time(value); }
QString columnName(const QString& column) { return schema::quotedName(column); }

QString Insert::sql() const
{
    QStringList columns;
    QStringList literals;
    for (const auto& [column, value] : values_) {
        columns << column;
        literals << value;
    }
    return QStringLiteral("insert into %1 (%2) values (%3);")
        .arg(table_, columns.join(QLatin1Char(',')), literals.join(QLatin1Char(',')));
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
