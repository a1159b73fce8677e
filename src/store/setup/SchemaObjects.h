#pragma once

#include <QStringList>

namespace store {

class Database;

// The tables and functions of the store's schema at one moment, so that a failed set-up
// can drop what it created and leave the database as it found it.
struct SchemaObjects {
    QStringList tables;
    QStringList functions;  // with their argument types, as drop function wants them

    static SchemaObjects of(Database& db);
    // Drops every table and function that `db` has and `before` had not.
    static void dropAddedSince(Database& db, const SchemaObjects& before);
};

}  // namespace store
