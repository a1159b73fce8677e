#include "store/schema/SearchIndex.h"

#include "store/sql/Database.h"

namespace store::searchindex {

QString wordsFunction(const QString& schema)
{
    return QStringLiteral("create or replace function %1.talvora_words(t text) returns tsvector language sql "
                          "immutable as $$ select to_tsvector('simple'::regconfig, "
                          "regexp_replace(%1.talvora_fold(t), '[^a-z0-9]+', ' ', 'g')) $$")
        .arg(schema);
}

QStringList createStatements(Engine engine, const QString& schema)
{
    if (engine == Engine::PostgreSQL) {
        // Words split exactly where textsearch() splits them, so the index never misses a row.
        return {
            wordsFunction(schema),
            QStringLiteral("create index produtos_busca on produtos using gin (%1.talvora_words(produto))").arg(schema),
        };
    }
    // External content: the words live in the index only; the text stays in produtos.
    return {
        QStringLiteral("create virtual table produtos_busca using fts5(produto, content='produtos', "
                       "content_rowid='codigo', tokenize='unicode61 remove_diacritics 2')"),
        QStringLiteral("create trigger produtos_busca_ai after insert on produtos begin "
                       "insert into produtos_busca(rowid, produto) values (new.codigo, new.produto); end"),
        QStringLiteral("create trigger produtos_busca_ad after delete on produtos begin "
                       "insert into produtos_busca(produtos_busca, rowid, produto) "
                       "values ('delete', old.codigo, old.produto); end"),
        QStringLiteral("create trigger produtos_busca_au after update of produto, codigo on produtos begin "
                       "insert into produtos_busca(produtos_busca, rowid, produto) "
                       "values ('delete', old.codigo, old.produto); "
                       "insert into produtos_busca(rowid, produto) values (new.codigo, new.produto); end"),
    };
}

bool exists(Database& banco)
{
    if (banco.engine() == Engine::PostgreSQL)
        return banco.exists(QStringLiteral("select 1 from pg_indexes where schemaname=current_schema() "
                                           "and indexname='produtos_busca'"));
    return banco.exists(QStringLiteral("select 1 from sqlite_master where name='produtos_busca'"));
}

}  // namespace store::searchindex
