#pragma once

#include "store/sql/Engine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace store::schema {

enum class ColumnType { Integer, AutoInc, String, Float, Boolean, Date, Time, Memo };

struct Column {
    QString name;
    ColumnType type = ColumnType::Integer;
    int width = 0;  // String only; 0 elsewhere
};

struct Index {
    QString name;
    QStringList columns;
    bool unique = false;
    QString where;  // a partial index: only the rows that meet it
    // The key as SQL when it is an expression over `columns`; empty: the columns themselves.
    QString expression;
};

struct Table {
    QString name;
    QList<Column> columns;
    QStringList primaryKey;  // empty: no primary key
    QList<Index> indexes;

    const Column* column(const QString& name) const;
};

// Tables of the shared database ("banco") and of the workstation's own database ("dblocal").
const QList<Table>& sharedTables();
const QList<Table>& localTables();

// The shared table of wrong sign-ins (`falhalogin`).
Table signInFailures();

// Either database's table of that name (case-insensitive), or null.
const Table* findTable(const QString& name);

// Width of a String column, 0 when the column is not a String or unknown.
int columnWidth(const QString& table, const QString& column);

// create table / create index / trigger statements for one table, in order.
QStringList createStatements(const Table& table, Engine engine);
QString createIndexStatement(const Table& table, const Index& index);

// The index that keeps one purchase per invoice: unique access keys, purchases without
// an invoice (no key) left out.
inline const QString uniqueKeyIndex = QStringLiteral("compra_chave_unique");

// Column names that must be quoted in SQL text on every engine.
bool isReservedName(const QString& name);
QString quotedName(const QString& name);

}  // namespace store::schema
