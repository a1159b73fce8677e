#include "store/setup/SchemaObjects.h"

#include "store/sql/Database.h"

namespace store {

namespace {
QStringList column(Database& db, const QString& sql)
{
    QStringList list;
    for (const QSqlRecord& r : db.rows(sql))
        list << r.value(0).toString();
    return list;
}
}  // namespace

SchemaObjects SchemaObjects::of(Database& db)
{
    SchemaObjects o;
    if (db.engine() == Engine::SQLite) {
        o.tables = column(db, QStringLiteral("select quote(name) from sqlite_master where type='table' "
                                             "and name not like 'sqlite%'"));
        return o;
    }
    o.tables = column(db, QStringLiteral("select c.oid::regclass::text from pg_class c "
                                         "where c.relnamespace=current_schema()::regnamespace and c.relkind='r'"));
    o.functions = column(db, QStringLiteral("select p.oid::regprocedure::text from pg_proc p "
                                            "where p.pronamespace=current_schema()::regnamespace"));
    return o;
}

void SchemaObjects::dropAddedSince(Database& db, const SchemaObjects& before)
{
    const SchemaObjects now = of(db);
    const QString cascade = db.engine() == Engine::PostgreSQL ? QStringLiteral(" cascade") : QString();
    db.transaction([&] {
        // Names come from the engine's catalogue, quoted by it.
        for (const QString& t : now.tables)
            if (!before.tables.contains(t))
                db.exec(QStringLiteral("drop table if exists %1%2").arg(t, cascade));
        for (const QString& f : now.functions)
            if (!before.functions.contains(f))
                db.exec(QStringLiteral("drop function if exists %1 cascade").arg(f));
    });
}

}  // namespace store
