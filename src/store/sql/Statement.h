#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

namespace store::sql {

// The SQL text of a value for a column: texts through `literal`, cut to the column's
// width (empty texts become null); numbers as `valorsql`.
QString textValue(const QString& table, const QString& column, const QString& value);
QString numberValue(double value);
QString integerValue(qint64 value);
QString flagValue(bool value);
QString dateValue(const QDate& value);
QString timeValue(const QTime& value);
QString columnName(const QString& column);

// Builds an insert or update as one line of SQL text.
template <class Self>
class Assignments {
public:
    explicit Assignments(QString table) : table_(std::move(table)) {}

    Self& text(const QString& column, const QString& value) { return raw(column, textValue(table_, column, value)); }
    Self& number(const QString& column, double value) { return raw(column, numberValue(value)); }
    Self& integer(const QString& column, qint64 value) { return raw(column, integerValue(value)); }
    Self& flag(const QString& column, bool value) { return raw(column, flagValue(value)); }
    Self& date(const QString& column, const QDate& value) { return raw(column, dateValue(value)); }
    Self& time(const QString& column, const QTime& value) { return raw(column, timeValue(value)); }
    Self& null(const QString& column) { return raw(column, QStringLiteral("null")); }
    // An expression written as it stands (a column, a function call): never user text.
    Self& raw(const QString& column, const QString& expression)
    {
        values_.append({columnName(column), expression});
        return static_cast<Self&>(*this);
    }

    const QString& table() const { return table_; }

protected:
    QString table_;
    QList<QPair<QString, QString>> values_;
};

class Insert : public Assignments<Insert> {
public:
    using Assignments::Assignments;
    QString sql() const;
};

class Update : public Assignments<Update> {
public:
    using Assignments::Assignments;
    // The condition is program text; values inside it must come from the literal helpers.
    Update& where(const QString& condition)
    {
        where_ = condition;
        return *this;
    }
    QString sql() const;

private:
    QString where_;
};

}  // namespace store::sql
