#pragma once

#include <QDate>
#include <QString>

namespace store {

// The program's short date format.
inline const QString shortDateFormat = QStringLiteral("dd/MM/yyyy");

bool datavalida(const QString& text);
bool horavalida(const QString& text);
// "01/mm/yyyy" and "dd/mm/yyyy" of the first and last day of the given (today's) month.
QString primeirodiames(const QDate& today = QDate::currentDate());
QString ultimodiames(const QDate& today = QDate::currentDate());
// A date typed in the short format; invalid when it is none.
QDate dateFromText(const QString& text);

}  // namespace store
