#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Turning values into SQL literals. Every text that reaches SQL goes through `literal`.
namespace store::sql {

// A text as an SQL literal: single quotes doubled, line breaks kept through chr() so a
// statement stays on one line of a script; an empty text is null. A width > 0 cuts it first.
QString literal(const QString& text, int width = 0);

// valorsql: five decimals, "." as decimal point.
QString number(double value);
QString integer(qint64 value);
QString boolean(bool value);
// 'yyyy-mm-dd' / 'hh:mm:ss', null when invalid.
QString date(const QDate& value);
QString time(const QTime& value);

}  // namespace store::sql
