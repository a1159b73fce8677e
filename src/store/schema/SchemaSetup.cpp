#include "store/schema/SchemaSetup.h"

#include "store/schema/Schema.h"
#include "store/schema/SchemaVersion.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/TextSearch.h"

namespace store {

namespace {

// The schema the store's tables and functions are made in, quoted.
QString serverSchema(Database& db)
{
    return db.scalar(QStringLiteral("select quote_ident(current_schema())")).toString();
}

bool createTables(Database& db, const QList<schema::Table>& tables, const QString& marker,
                  const QList<schema::UpgradeStep>& steps, const QStringList& after = {})
{
    if (db.hasTable(marker))
        return false;
    db.transaction([&] {
        if (db.engine() == Engine::PostgreSQL)
            for (const QString& s : textsearchServerFunctions(serverSchema(db)))
                db.exec(s);
        for (const schema::Table& t : tables)
            for (const QString& s : schema::createStatements(t, db.engine()))
                db.exec(s);
        for (const QString& s : after)
            db.exec(s);
        // Made with today's tables: every change is already in them.
        schemaversion::markCurrent(db, steps);
    });
    return true;
}

}  // namespace

bool createSharedSchema(Database& banco)
{
    const QString schema = banco.engine() == Engine::PostgreSQL ? serverSchema(banco) : QString();
    return createTables(banco, schema::sharedTables(), QStringLiteral("sistema"), schema::sharedSteps(),
                        searchindex::createStatements(banco.engine(), schema));
}

bool createLocalSchema(Database& dblocal)
{
    return createTables(dblocal, schema::localTables(), QStringLiteral("path"), schema::localSteps());
}

}  // namespace store
