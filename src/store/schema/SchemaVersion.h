#pragma once

#include "store/schema/UpgradeSteps.h"

#include <QList>
#include <QString>

namespace store {

class Database;

// Each database records which numbered changes it has (table `versao_esquema`); its schema
// version is the highest of them.
namespace schemaversion {

inline const QString table = QStringLiteral("versao_esquema");

// The version this program makes and reads: the last step it knows.
int programVersion(const QList<schema::UpgradeStep>& steps);
// The version recorded in `db`; 0 when nothing is recorded (a store made before the record).
int recorded(Database& db);

// Brings the database up to this program's version: each missing step in its own
// transaction, with its record. A database made by a newer program is refused (StoreError)
// before anything in it is changed, and so is a step that fails, rolled back whole.
// Nothing is done to a database without the store's tables (`marker`).
void upgrade(Database& db, const QList<schema::UpgradeStep>& steps, const QString& marker);
// Records every step as done: for a database just made with today's tables. Run it inside
// the transaction that made them.
void markCurrent(Database& db, const QList<schema::UpgradeStep>& steps);

}  // namespace schemaversion

// The shared database and the workstation's own, brought up to date on opening.
void upgradeShared(Database& banco);
void upgradeLocal(Database& dblocal);

}  // namespace store
