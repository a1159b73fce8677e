#include "store/schema/UpgradeSteps.h"

#include "store/local/PathSettings.h"
#include "store/schema/Schema.h"
#include "store/schema/SearchIndex.h"
#include "store/sql/Database.h"
#include "store/sql/TextSearch.h"

#include <algorithm>

namespace store::schema {

namespace {

// The first steps were once run at every start without a record, so a store may have had
// any of them already: each looks before it changes anything. Steps added after the record
// began run exactly once and need not look.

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

void addIndex(Database& banco, const Table& table, const Index& index)
{
    if (!hasIndex(banco, index.name))
        banco.exec(createIndexStatement(table, index));
}

// Stores made before the server's search functions named each other with their schema:
// replacing them keeps the word index, which computes the same words, and lets a dump restore it.
void qualifyServerFunctions(Database& banco)
{
    if (banco.engine() != Engine::PostgreSQL)
        return;
    if (banco.exists(QStringLiteral("select 1 from pg_proc where proname='talvora_words' "
                                    "and prosrc like '%.talvora_fold(%'")))
        return;
    const QString schema = banco.scalar(QStringLiteral("select quote_ident(current_schema())")).toString();
    for (const QString& s : textsearchServerFunctions(schema))
        banco.exec(s);
    banco.exec(searchindex::wordsFunction(schema));
}

// One purchase per invoice. A store where two purchases already share a key keeps working
// without it: the look-up before each import still stands.
void uniqueAccessKeys(Database& banco)
{
    const Table* compra = findTable(QStringLiteral("compra"));
    const auto index = std::find_if(compra->indexes.cbegin(), compra->indexes.cend(),
                                    [](const Index& i) { return i.name == uniqueKeyIndex; });
    if (hasIndex(banco, index->name))
        return;
    const QString repeated =
        QStringLiteral("select chave from compra where ") + index->where + QStringLiteral(" group by chave having count(*)>1");
    if (!banco.exists(repeated))
        banco.exec(createIndexStatement(*compra, *index));
}

// The label elements' stored order, numbered as the engine holds the rows now, which is
// how they printed.
void labelElementOrder(Database& banco)
{
    const Table* etiq1 = findTable(QStringLiteral("etiq1"));
    if (hasColumn(banco, etiq1->name, QStringLiteral("item")))
        return;
    banco.exec(QStringLiteral("alter table etiq1 add column item integer"));
    banco.exec(banco.engine() == Engine::PostgreSQL
                   ? QStringLiteral("update etiq1 set item=n.n from (select ctid, row_number() over () as n "
                                    "from etiq1) n where etiq1.ctid=n.ctid")
                   : QStringLiteral("update etiq1 set item=rowid"));
    // Its index and the numbering of new rows; the table itself is there.
    for (const QString& statement : createStatements(*etiq1, banco.engine()).mid(1))
        if (statement.contains(QLatin1String("item")))
            banco.exec(statement);
}

void sheetOffsets(Database& banco)
{
    for (const char* column : {"deslocamento_horizontal", "deslocamento_vertical"})
        if (!hasColumn(banco, QStringLiteral("modetq"), QLatin1String(column)))
            banco.exec(QStringLiteral("alter table modetq add column ") + QLatin1String(column) + QStringLiteral(" double precision"));
}

void productListOrder(Database& banco)
{
    const Table* produtos = findTable(QStringLiteral("produtos"));
    for (const Index& index : produtos->indexes)
        if (!index.expression.isEmpty())  // the column indexes were there from the start
            addIndex(banco, *produtos, index);
}

// The posted purchases' period and the workstations' marks.
void purchaseIndexes(Database& banco)
{
    for (const char* name : {"compra", "compra3"}) {
        const Table* table = findTable(QLatin1String(name));
        for (const Index& index : table->indexes)
            if (!index.unique)
                addIndex(banco, *table, index);
    }
}

// The purchases' fiscal checks: their settings, and the signature found at import. A store
// that lost its record of steps runs this again: it looks first.
void purchaseFiscalChecks(Database& banco)
{
    for (const char* column :
         {"Compra_Recusar_Assinatura", "Compra_Consultar_Situacao", "Compra_Bloquear_Sem_Consulta",
          "Compra_Enviar_Confirmacao"})
        if (!hasColumn(banco, QStringLiteral("confignf"), QString::fromLatin1(column).toLower())
            && !hasColumn(banco, QStringLiteral("confignf"), QLatin1String(column)))
            banco.exec(QStringLiteral("alter table confignf add column ") + QLatin1String(column) + QStringLiteral(" boolean"));
    addTable(QStringLiteral("compraassinatura"))(banco);
}

// The word table, filled from the products already there. A store whose record of steps
// was lost may have it already, made with its triggers in the same step.
void productWords(Database& banco)
{
    if (searchindex::hasWordTable(banco))
        return;
    const QString schema = banco.engine() == Engine::PostgreSQL
        ? banco.scalar(QStringLiteral("select quote_ident(current_schema())")).toString()
        : QString();
    for (const QString& s : searchindex::wordTableStatements(banco.engine(), schema, true))
        banco.exec(s);
    if (banco.engine() == Engine::PostgreSQL)
        banco.exec(QStringLiteral("analyze %1.produtos_palavras").arg(schema));
}

}  // namespace

std::function<void(Database&)> addTable(const QString& name)
{
    return [name](Database& db) {
        const Table* table = findTable(name);
        if (db.hasTable(table->name))
            return;
        for (const QString& s : createStatements(*table, db.engine()))
            db.exec(s);
    };
}

std::function<void(Database&)> addTables(const QStringList& names)
{
    return [names](Database& db) {
        for (const QString& name : names)
            addTable(name)(db);
    };
}

const QList<UpgradeStep>& sharedSteps()
{
    static const QList<UpgradeStep> steps{
        {1, QStringLiteral("funções de busca do servidor com o esquema"), qualifyServerFunctions},
        {2, QStringLiteral("chave de acesso única por compra"), uniqueAccessKeys},
        {3, QStringLiteral("ordem dos elementos de etiqueta (etiq1.item)"), labelElementOrder},
        {4, QStringLiteral("deslocamento dos modelos de folha de etiquetas"), sheetOffsets},
        {5, QStringLiteral("índice da ordem da lista de produtos"), productListOrder},
        {6, QStringLiteral("índices do período das compras e das marcas das estações"), purchaseIndexes},
        {7, QStringLiteral("entradas erradas (falhalogin)"), addTable(QStringLiteral("falhalogin"))},
        {8, QStringLiteral("caixa de entrada de notas (caixanfe, caixanfeevento, caixanfensu, situacaonfe)"),
         addTables({QStringLiteral("caixanfe"), QStringLiteral("caixanfeevento"), QStringLiteral("caixanfensu"),
                    QStringLiteral("situacaonfe")})},
        {9, QStringLiteral("verificações fiscais das compras (confignf, compraassinatura)"), purchaseFiscalChecks},
        {10, QStringLiteral("palavras dos produtos na ordem da lista (produtos_palavras)"), productWords},
    };
    return steps;
}

const QList<UpgradeStep>& localSteps()
{
    static const QList<UpgradeStep> steps{
        {1, QStringLiteral("pasta da última nota escolhida (path.pasta_nfe_compra)"), addPurchaseNfeFolder},
        {2, QStringLiteral("DANFE simplificado na etiquetadora (path.danfe_na_etiquetadora, path.danfe_modelo_etiqueta)"),
         addDanfeNaEtiquetadora},
    };
    return steps;
}

}  // namespace store::schema
