#pragma once

#include "store/helpers/Decimal.h"
#include "store/sql/SqlText.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace store::sql {

// A text for a column: `literal` cut to the column's width (an empty text becomes null).
QString columnText(const QString& table, const QString& column, const QString& value);
// The same text as a bound value: cut to the column's width, null when empty.
QVariant boundText(const QString& table, const QString& column, const QString& value);

// Builds an insert or update as one line of SQL text; values through the SqlText helpers.
template <class Self>
class Assignments {
public:
    explicit Assignments(QString table) : table_(std::move(table)) {}

    Self& text(const QString& column, const QString& value) { return raw(column, columnText(table_, column, value)); }
    Self& number(const QString& column, double value) { return raw(column, sql::number(value)); }
    Self& number(const QString& column, const Decimal& value) { return raw(column, value.sql()); }
    Self& integer(const QString& column, qint64 value) { return raw(column, sql::integer(value)); }
    Self& flag(const QString& column, bool value) { return raw(column, boolean(value)); }
    Self& date(const QString& column, const QDate& value) { return raw(column, sql::date(value)); }
    Self& time(const QString& column, const QTime& value) { return raw(column, sql::time(value)); }
    Self& null(const QString& column) { return raw(column, QStringLiteral("null")); }
    // An expression written as it stands (a column, a function call, a number kept as
    // text): never user text.
    Self& raw(const QString& column, const QString& expression);

    const QString& table() const { return table_; }

protected:
    QString table_;
    QList<QPair<QString, QString>> values_;
};

class Insert : public Assignments<Insert> {
public:
    // Where the text has blanks. Each operation's statements keep the spacing its
    // staged scripts have always had.
    enum class Spacing {
        Spaced,       // insert into t (a,b) values (1,2);
        TightValues,  // insert into t (a,b) values(1,2);
        Tight,        // insert into t(a,b) values(1,2);
    };

    explicit Insert(QString table, Spacing spacing = Spacing::Spaced)
        : Assignments(std::move(table)), spacing_(spacing)
    {
    }
    QString sql() const;

private:
    Spacing spacing_;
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
