#include "store/schema/SchemaSetup.h"

#include "store/schema/Schema.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/TextSearch.h"

namespace store {

namespace {

bool createTables(Database& db, const QList<schema::Table>& tables, const QString& marker,
                  const QStringList& after = {})
{
    if (db.hasTable(marker))
        return false;
    db.transaction([&] {
        if (db.engine() == Engine::PostgreSQL)
            for (const QString& s : textsearchServerFunctions())
                db.exec(s);
        for (const schema::Table& t : tables)
            for (const QString& s : schema::createStatements(t, db.engine()))
                db.exec(s);
        for (const QString& s : after)
            db.exec(s);
    });
    return true;
}

}  // namespace

bool createSharedSchema(Database& banco)
{
    return createTables(banco, schema::sharedTables(), QStringLiteral("sistema"),
                        searchindex::createStatements(banco.engine()));
}

bool createLocalSchema(Database& dblocal)
{
    return createTables(dblocal, schema::localTables(), QStringLiteral("path"));
}

}  // namespace store
