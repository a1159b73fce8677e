#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace store {

class Database;

// The workstation's local settings as names and texts, for people who set a workstation up
// without a database tool: the columns of the `path` row, and per program of the suite
// whether it asks a password (`configs`). Booleans read and write as "true"/"false".
using SettingList = QList<QPair<QString, QString>>;

// Every column of `path`, the password masked.
SettingList pathSettings(Database& dblocal);
// Every program of `configs`, and this program's "COMPRAS" also without its row.
SettingList configsSettings(Database& dblocal);

// Why `value` cannot go into `path`'s column `name`; empty when it can. The column's own
// spelling comes back in `column`.
QString pathValueProblem(const QString& name, const QString& value, QString& column);
QString configsValueProblem(const QString& programa, const QString& value);

// Writes checked values, all of them or none.
void changeLocalSettings(Database& dblocal, const SettingList& path, const SettingList& configs);

inline const QString maskedPassword = QStringLiteral("********");

}  // namespace store
