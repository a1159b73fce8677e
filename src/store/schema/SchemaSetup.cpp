#include "store/schema/SchemaSetup.h"

#include "store/schema/Schema.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/TextSearch.h"

#include <algorithm>

namespace store {

namespace {

// The schema the store's tables and functions are made in, quoted.
QString serverSchema(Database& db)
{
    return db.scalar(QStringLiteral("select quote_ident(current_schema())")).toString();
}

bool createTables(Database& db, const QList<schema::Table>& tables, const QString& marker,
                  const QStringList& after = {})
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
    });
    return true;
}

}  // namespace

bool createSharedSchema(Database& banco)
{
    const QString schema = banco.engine() == Engine::PostgreSQL ? serverSchema(banco) : QString();
    return createTables(banco, schema::sharedTables(), QStringLiteral("sistema"),
                        searchindex::createStatements(banco.engine(), schema));
}

void mendServerFunctions(Database& banco)
{
    if (banco.engine() != Engine::PostgreSQL || !banco.hasTable(QStringLiteral("sistema")))
        return;
    if (banco.exists(QStringLiteral("select 1 from pg_proc where proname='talvora_words' "
                                    "and prosrc like '%.talvora_fold(%'")))
        return;
    // Stores made before the functions named each other with their schema; replacing
    // them keeps the index, which computes the same words. Needs the functions' owner:
    // another user leaves them as they are.
    try {
        const QString schema = serverSchema(banco);
        banco.transaction([&] {
            for (const QString& s : textsearchServerFunctions(schema))
                banco.exec(s);
            banco.exec(searchindex::wordsFunction(schema));
        });
    } catch (const StoreError&) {
    }
}

namespace {

bool hasIndex(Database& db, const QString& name)
{
    if (db.engine() == Engine::PostgreSQL)
        return db.exists(QStringLiteral("select 1 from pg_indexes where schemaname=current_schema() and indexname=?"),
                         {name});
    return db.exists(QStringLiteral("select 1 from sqlite_master where type='index' and name=?"), {name});
}

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    if (db.engine() == Engine::PostgreSQL)
        return db.exists(QStringLiteral("select 1 from information_schema.columns where table_schema=current_schema() "
                                        "and table_name=? and column_name=?"),
                         {table, column});
    return db.exists(QStringLiteral("select 1 from pragma_table_info(?) where name=?"), {table, column});
}

}  // namespace

void addLabelElementOrder(Database& banco)
{
    const schema::Table* etiq1 = schema::findTable(QStringLiteral("etiq1"));
    try {
        if (!banco.hasTable(etiq1->name) || hasColumn(banco, etiq1->name, QStringLiteral("item")))
            return;
        banco.transaction([&] {
            banco.exec(QStringLiteral("alter table etiq1 add column item integer"));
            // Numbered in the order the engine holds the rows now, which is how they printed.
            banco.exec(banco.engine() == Engine::PostgreSQL
                           ? QStringLiteral("update etiq1 set item=n.n from (select ctid, row_number() over () as n "
                                            "from etiq1) n where etiq1.ctid=n.ctid")
                           : QStringLiteral("update etiq1 set item=rowid"));
            // Its index and the numbering of new rows; the table itself is there.
            for (const QString& statement : schema::createStatements(*etiq1, banco.engine()).mid(1))
                if (statement.contains(QLatin1String("item")))
                    banco.exec(statement);
        });
    } catch (const StoreError&) {
        // Not this user's to change: the labels report the engine's message.
    }
}

void addSheetOffsets(Database& banco)
{
    try {
        if (!banco.hasTable(QStringLiteral("modetq")))
            return;
        for (const QString& column : {QStringLiteral("deslocamento_horizontal"), QStringLiteral("deslocamento_vertical")})
            if (!hasColumn(banco, QStringLiteral("modetq"), column))
                banco.exec(QStringLiteral("alter table modetq add column %1 double precision").arg(column));
    } catch (const StoreError&) {
        // Not this user's to change: the sheets then print without an offset.
    }
}

bool addUniqueKeyIndex(Database& banco)
{
    const schema::Table* compra = schema::findTable(QStringLiteral("compra"));
    const auto index = std::find_if(compra->indexes.cbegin(), compra->indexes.cend(),
                                    [](const schema::Index& i) { return i.name == schema::uniqueKeyIndex; });
    try {
        if (!banco.hasTable(compra->name))
            return false;
        if (hasIndex(banco, index->name))
            return true;
        const QString repeated =
            QStringLiteral("select chave from compra where %1 group by chave having count(*)>1").arg(index->where);
        if (banco.exists(repeated))
            return false;
        banco.exec(schema::createIndexStatement(*compra, *index));
        return true;
    } catch (const StoreError&) {
        // Another workstation made it meanwhile, or this user may not: the look-up before
        // each import still stands.
        return false;
    }
}

namespace {
void addIndex(Database& banco, const schema::Table& table, const schema::Index& index)
{
    try {
        if (banco.hasTable(table.name) && !hasIndex(banco, index.name))
            banco.exec(schema::createIndexStatement(table, index));
    } catch (const StoreError&) {
        // Not this user's to make: the lists stay right, only slower to read.
    }
}
}  // namespace

void addSignInFailures(Database& banco)
{
    const schema::Table table = schema::signInFailures();
    try {
        if (!banco.hasTable(QStringLiteral("sistema")) || banco.hasTable(table.name))
            return;
        banco.transaction([&] {
            for (const QString& statement : schema::createStatements(table, banco.engine()))
                banco.exec(statement);
        });
    } catch (const StoreError&) {
        // Not this user's to make, or another workstation made it meanwhile.
    }
}

void addNewerIndexes(Database& banco)
{
    addUniqueKeyIndex(banco);
    addSignInFailures(banco);
    addLabelElementOrder(banco);
    addSheetOffsets(banco);
    const schema::Table* produtos = schema::findTable(QStringLiteral("produtos"));
    for (const schema::Index& index : produtos->indexes)
        if (!index.expression.isEmpty())  // the column indexes were there from the start
            addIndex(banco, *produtos, index);
    // The posted purchases' period and the workstations' marks.
    for (const char* name : {"compra", "compra3"}) {
        const schema::Table* table = schema::findTable(QLatin1String(name));
        for (const schema::Index& index : table->indexes)
            if (!index.unique)
                addIndex(banco, *table, index);
    }
}

bool createLocalSchema(Database& dblocal)
{
    return createTables(dblocal, schema::localTables(), QStringLiteral("path"));
}

}  // namespace store
