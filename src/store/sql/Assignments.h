#pragma once

#include "store/helpers/Decimal.h"
#include "store/sql/Statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace store::sql {

// A text as a bound value for a column: cut to the column's width, null when empty.
QVariant boundText(const QString& table, const QString& column, const QString& value);

// A double as the exact amount `valorsql` writes for it.
QVariant roundedNumber(double value);

// Builds an insert or update as one statement: each value bound at its own "?" mark.
template <class Self>
class Assignments {
public:
    explicit Assignments(QString table) : table_(std::move(table))
    {
        // A purchase item's row has some forty columns: the lists grow once.
        assignments_.reserve(48);
        values_.reserve(48);
    }

    Self& text(const QString& column, const QString& value) { return bind(column, boundText(table_, column, value)); }
    // Rounded to five decimals as `valorsql` writes it: the value stored is the one the script shows.
    Self& number(const QString& column, double value) { return bind(column, roundedNumber(value)); }
    Self& number(const QString& column, const Decimal& value) { return bind(column, decimalValue(value)); }
    Self& integer(const QString& column, qint64 value) { return bind(column, QVariant(qlonglong(value))); }
    Self& flag(const QString& column, bool value) { return bind(column, value); }
    Self& date(const QString& column, const QDate& value) { return bind(column, dateValue(value)); }
    Self& time(const QString& column, const QTime& value) { return bind(column, timeValue(value)); }
    Self& null(const QString& column) { return raw(column, QStringLiteral("null")); }
    // An expression of program text written as it stands (a column, a function call).
    Self& raw(const QString& column, const QString& expression);

    const QString& table() const { return table_; }

protected:
    Self& bind(const QString& column, const QVariant& value);

    struct Assignment {
        QString column;
        QString expression;  // "?" for a bound value
    };
    QString table_;
    QList<Assignment> assignments_;
    QVariantList values_;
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
    Statement statement() const;
    operator Statement() const { return statement(); }

private:
    Spacing spacing_;
};

class Update : public Assignments<Update> {
public:
    using Assignments::Assignments;
    // The condition: program text, its values bound.
    Update& where(const QString& condition, const QVariantList& values = {})
    {
        where_ = Statement{condition, values};
        return *this;
    }
    Update& where(const Statement& condition)
    {
        where_ = condition;
        return *this;
    }
    Statement statement() const;
    operator Statement() const { return statement(); }

private:
    Statement where_;
};

}  // namespace store::sql
