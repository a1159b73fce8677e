#pragma once

#include "store/sql/Engine.h"

#include <QStringList>

namespace store {

class Database;

// The engines' own word index over the products' search text (`produtos.produto`), which
// lets textsearch() on a large catalogue look only at candidate rows. SQLite: an FTS5
// table kept by triggers; PostgreSQL: a GIN index over the folded words.
namespace searchindex {

// Statements that create it; run once `produtos` exists. `schema`: the server's schema,
// quoted; unused on SQLite.
QStringList createStatements(Engine engine, const QString& schema = {});
// The server's word function, in `schema`.
QString wordsFunction(const QString& schema);
bool exists(Database& banco);

}  // namespace searchindex
}  // namespace store
