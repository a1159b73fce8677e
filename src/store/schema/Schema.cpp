#include "store/schema/Schema.h"

#include <algorithm>
#include <iterator>

namespace store::schema {

namespace {

// A String with no width becomes varchar(20). AutoInc is a plain integer, filled by the rowid
// alias or by triggers.
QString sqlType(const Column& c)
{
    switch (c.type) {
    case ColumnType::Integer:
    case ColumnType::AutoInc: return QStringLiteral("integer");
    case ColumnType::String: return QStringLiteral("varchar(%1)").arg(c.width > 0 ? c.width : 20);
    case ColumnType::Float: return QStringLiteral("double precision");
    case ColumnType::Boolean: return QStringLiteral("boolean");
    case ColumnType::Date: return QStringLiteral("date");
    case ColumnType::Time: return QStringLiteral("time");
    case ColumnType::Memo: return QStringLiteral("text");
    }
    // Reached only for a type value outside the listed cases.
    return QStringLiteral("text");
}

// SQLite hands out max+1 for a lone integer primary key by itself.
bool isRowidAlias(const Table& t, const Column& c, Engine engine)
{
    // A SQLite table whose primaryKey is {"ID"}, with an AutoInc column "id", matches, since case
    // is ignored. The column then takes its values from the rowid and needs no trigger. A
    // two-column key never matches.
    return engine == Engine::SQLite && c.type == ColumnType::AutoInc && t.primaryKey.size() == 1
        && t.primaryKey.first().compare(c.name, Qt::CaseInsensitive) == 0;
}

QString createTable(const Table& t, Engine engine)
{
    QStringList parts;
    bool pkInline = false;
    for (const Column& c : t.columns) {
        QString def = quotedName(c.name) + QLatin1Char(' ') + sqlType(c);
        if (isRowidAlias(t, c, engine)) {
            def += QStringLiteral(" primary key");
            pkInline = true;
        }
        parts << def;
    }
    // A composite key, or any key on PostgreSQL, goes in a table-level clause. It is skipped when
    // declared inline, so the key is not declared twice.
    if (!t.primaryKey.isEmpty() && !pkInline) {
        QStringList cols;
        for (const QString& k : t.primaryKey)
            cols << quotedName(k);
        parts << QStringLiteral("primary key (%1)").arg(cols.join(QLatin1Char(',')));
    }
    // The table name is written as given, unquoted.
    return QStringLiteral("create table %1 (%2)").arg(t.name, parts.join(QStringLiteral(", ")));
}

// Rows inserted without a value for an AutoInc column get the largest value plus one,
// like the engine the suite's sibling programs were written for.
QStringList autoIncTriggers(const Table& t, const Column& c, Engine engine)
{
    const QString col = quotedName(c.name);
    // Table items and column Code give the name items_code_autoinc.
    const QString name = QStringLiteral("%1_%2_autoinc").arg(t.name, c.name.toLower());
    // PostgreSQL gets a function that fills a null value before the row is written, and a
    // before-insert trigger that calls it. "create or replace" lets the function be rebuilt.
    if (engine == Engine::PostgreSQL) {
        return {
            QStringLiteral("create or replace function %1() returns trigger language plpgsql as $$ "
                           "begin if new.%2 is null then "
                           "select coalesce(max(%2),0)+1 into new.%2 from %3; end if; return new; end $$")
                .arg(name, col, t.name),
            QStringLiteral("create trigger %1 before insert on %2 for each row execute function %1()")
                .arg(name, t.name),
        };
    }
    // SQLite instead updates the inserted row by its rowid after insert. max ignores the new row's
    // null value, so an empty table yields 1.
    return {QStringLiteral("create trigger %1 after insert on %2 for each row when new.%3 is null begin "
                           "update %2 set %3=(select coalesce(max(%3),0)+1 from %2) where rowid=new.rowid; end")
                .arg(name, t.name, col)};
}

}  // namespace

bool isReservedName(const QString& name)
{
    // Asked for every column of every statement built: compared in place, nothing allocated.
    static constexpr QLatin1StringView reserved[] = {QLatin1StringView("similar"), QLatin1StringView("user"),
                                                     QLatin1StringView("order"),   QLatin1StringView("desc"),
                                                     QLatin1StringView("group"),   QLatin1StringView("to")};
    // Compares ignoring case, so "Order" and "ORDER" both count as reserved.
    return std::any_of(std::begin(reserved), std::end(reserved),
                       [&name](QLatin1StringView r) { return name.compare(r, Qt::CaseInsensitive) == 0; });
}

QString quotedName(const QString& name)
{
    // Lower case inside the quotes: the server folds every unquoted name to lower case.
    return isReservedName(name) ? QLatin1Char('"') + name.toLower() + QLatin1Char('"') : name;
}

QString createIndexStatement(const Table& t, const Index& i)
{
    QStringList cols;
    for (const QString& c : i.columns)
        cols << quotedName(c);
    QString statement = QStringLiteral("create %1index %2 on %3 (%4)")
                            .arg(i.unique ? QStringLiteral("unique ") : QString(), i.name, t.name,
                                 i.expression.isEmpty() ? cols.join(QLatin1Char(',')) : i.expression);
    if (!i.where.isEmpty())
        statement += QStringLiteral(" where ") + i.where;
    return statement;
}

QStringList createStatements(const Table& table, Engine engine)
{
    QStringList statements{createTable(table, engine)};
    for (const Index& i : table.indexes)
        statements << createIndexStatement(table, i);
    for (const Column& c : table.columns)
        if (c.type == ColumnType::AutoInc && !isRowidAlias(table, c, engine))
            statements << autoIncTriggers(table, c, engine);
    return statements;
}

}  // namespace store::schema
