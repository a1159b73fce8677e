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

QStringList wordTableStatements(Engine engine, const QString& schema, bool fill)
{
    if (engine == Engine::PostgreSQL) {
        // The words compare byte by byte, so a word's beginning is a range of the index; the
        // description keeps the list's own order. Filled before its key: one sort, not an
        // index grown a row at a time.
        const QString s = schema + QLatin1Char('.');
        const auto split = [&](const QString& row) {
            return QStringLiteral("regexp_split_to_table(") + s + QStringLiteral("talvora_fold(") + row
                + QStringLiteral(".produto), '[^a-z0-9]+')");
        };
        QStringList statements{
            QStringLiteral("create table ") + s
                + QStringLiteral("produtos_palavras (palavra text collate \"C\" not null, "
                                 "descricao text not null, codigo integer not null)"),
        };
        if (fill)
            statements << QStringLiteral("insert into ") + s
                    + QStringLiteral("produtos_palavras select w.w, coalesce(p.descricao, ''), p.codigo from ") + s
                    + QStringLiteral("produtos p, lateral (select distinct w from ") + split(QStringLiteral("p"))
                    + QStringLiteral(" w where w <> '') w");
        return statements + QStringList{
            QStringLiteral("alter table ") + s + QStringLiteral("produtos_palavras add primary key (palavra, descricao, codigo)"),
            QStringLiteral("create or replace function ") + s
                + QStringLiteral("talvora_produtos_palavras() returns trigger language plpgsql as $$\nbegin\n"
                                 "  if tg_op in ('DELETE', 'UPDATE') then\n    delete from ")
                + s + QStringLiteral("produtos_palavras where palavra = any(regexp_split_to_array(") + s
                + QStringLiteral("talvora_fold(old.produto), '[^a-z0-9]+')) and descricao = coalesce(old.descricao, '') "
                                 "and codigo = old.codigo;\n"
                                 "  end if;\n"
                                 "  if tg_op in ('INSERT', 'UPDATE') then\n    insert into ")
                + s + QStringLiteral("produtos_palavras select w, coalesce(new.descricao, ''), new.codigo from ")
                + split(QStringLiteral("new"))
                + QStringLiteral(" w where w <> '' on conflict do nothing;\n"
                                 "  end if;\n"
                                 "  return null;\n"
                                 "end $$"),
            QStringLiteral("create trigger produtos_palavras after insert or delete or update of produto, descricao, codigo "
                           "on ")
                + s + QStringLiteral("produtos for each row execute function ") + s
                + QStringLiteral("talvora_produtos_palavras()"),
        };
    }
    const auto words = [](const QString& row) {
        return QStringLiteral("json_each(talvora_palavras(") + row + QStringLiteral(".produto))");
    };
    const QString insert = QStringLiteral("insert or ignore into produtos_palavras(palavra, descricao, codigo) "
                                          "select value, coalesce(new.descricao, ''), new.codigo from ")
        + words(QStringLiteral("new")) + QStringLiteral("; ");
    const QString remove = QStringLiteral("delete from produtos_palavras where palavra in (select value from ")
        + words(QStringLiteral("old"))
        + QStringLiteral(") and descricao = coalesce(old.descricao, '') and codigo = old.codigo; ");
    QStringList statements{
        QStringLiteral("create table produtos_palavras (palavra text not null, descricao text not null, "
                       "codigo integer not null, primary key (palavra, descricao, codigo)) without rowid"),
    };
    // In the key's order: the table grows at its end.
    if (fill)
        statements << QStringLiteral("insert or ignore into produtos_palavras(palavra, descricao, codigo) "
                                     "select j.value, coalesce(p.descricao, ''), p.codigo from produtos p, ")
                + words(QStringLiteral("p")) + QStringLiteral(" j order by 1, 2, 3");
    return statements + QStringList{
        QStringLiteral("create trigger produtos_palavras_ai after insert on produtos begin ") + insert
            + QStringLiteral("end"),
        QStringLiteral("create trigger produtos_palavras_ad after delete on produtos begin ") + remove
            + QStringLiteral("end"),
        QStringLiteral("create trigger produtos_palavras_au after update of produto, descricao, codigo on produtos "
                       "begin ")
            + remove + insert + QStringLiteral("end"),
    };
}

QStringList dropWordTable(Engine engine, const QString& schema)
{
    if (engine == Engine::PostgreSQL)
        return {QStringLiteral("drop trigger produtos_palavras on ") + schema + QStringLiteral(".produtos"),
                QStringLiteral("drop table ") + schema + QStringLiteral(".produtos_palavras")};
    return {QStringLiteral("drop trigger produtos_palavras_ai"), QStringLiteral("drop trigger produtos_palavras_ad"),
            QStringLiteral("drop trigger produtos_palavras_au"), QStringLiteral("drop table produtos_palavras")};
}

QStringList createStatements(Engine engine, const QString& schema)
{
    if (engine == Engine::PostgreSQL) {
        // Words split exactly where textsearch() splits them, so the index never misses a row.
        return QStringList{
            wordsFunction(schema),
            QStringLiteral("create index produtos_busca on produtos using gin (%1.talvora_words(produto))").arg(schema),
        } + wordTableStatements(engine, schema, false);
    }
    // External content: the words live in the index only; the text stays in produtos.
    return QStringList{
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
    } + wordTableStatements(engine, schema, false);
}

bool exists(Database& banco)
{
    if (banco.engine() == Engine::PostgreSQL)
        return banco.exists(QStringLiteral("select 1 from pg_indexes where schemaname=current_schema() "
                                           "and indexname='produtos_busca'"));
    return banco.exists(QStringLiteral("select 1 from sqlite_master where name='produtos_busca'"));
}

bool hasWordTable(Database& banco)
{
    return banco.hasTable(QStringLiteral("produtos_palavras"));
}

}  // namespace store::searchindex
