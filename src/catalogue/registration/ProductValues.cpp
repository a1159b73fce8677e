#include "catalogue/registration/ProductValues.h"

#include "store/schema/Schema.h"
#include "store/sql/Database.h"
#include "store/sql/Flag.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace catalogue {

namespace {

QString plainNumber(double value)
{
    QString text = QString::number(value, 'f', 5);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString shownValue(const QVariant& value, store::schema::ColumnType type)
{
    using store::schema::ColumnType;
    if (value.isNull())
        return {};
    switch (type) {
    case ColumnType::Float:
        return plainNumber(value.toDouble());
    case ColumnType::Boolean:
        return store::asBool(value) ? QStringLiteral("true") : QStringLiteral("false");
    case ColumnType::Date:
        return value.toDate().toString(Qt::ISODate);
    case ColumnType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value.toString();
    }
}

}  // namespace

std::optional<QList<std::pair<QString, QString>>> storedValues(store::Database& banco, int codigo)
{
    QSqlQuery q = banco.exec(QStringLiteral("select * from produtos where codigo=?"), {codigo});
    if (!banco.next(q))
        return std::nullopt;
    const QSqlRecord row = q.record();
    QList<std::pair<QString, QString>> values;
    for (const store::schema::Column& column : store::schema::findTable(QStringLiteral("produtos"))->columns) {
        const int at = row.indexOf(column.name);
        values.append({column.name.toLower(), at < 0 ? QString() : shownValue(row.value(at), column.type)});
    }
    return values;
}

}  // namespace catalogue
