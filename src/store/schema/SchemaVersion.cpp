#include "store/schema/SchemaVersion.h"

#include "store/helpers/SystemInfo.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDateTime>

namespace store::schemaversion {

namespace {

void createTable(Database& db)
{
    db.exec(QStringLiteral("create table if not exists versao_esquema (passo integer primary key, "
                           "descricao varchar(100), aplicado_em varchar(19), programa varchar(20))"));
}

void record(Database& db, const schema::UpgradeStep& step)
{
    db.exec(QStringLiteral("insert into versao_esquema (passo, descricao, aplicado_em, programa) values (?,?,?,?)"),
            {step.passo, step.descricao,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), versaoprograma()});
}

bool done(Database& db, int passo)
{
    return db.exists(QStringLiteral("select 1 from versao_esquema where passo=?"), {passo});
}

}  // namespace

int programVersion(const QList<schema::UpgradeStep>& steps)
{
    return steps.isEmpty() ? 0 : steps.last().passo;
}

int recorded(Database& db)
{
    if (!db.hasTable(table))
        return 0;
    return db.scalar(QStringLiteral("select coalesce(max(passo),0) from versao_esquema")).toInt();
}

void upgrade(Database& db, const QList<schema::UpgradeStep>& steps, const QString& marker)
{
    const int program = programVersion(steps);
    const int found = recorded(db);
    if (found > program)
        throw StoreError(QStringLiteral("Este banco de dados foi atualizado por uma versão mais nova do Talvora "
                                        "(esquema %1; esta versão, %2, conhece até o esquema %3). "
                                        "Instale a versão nova nesta estação; o banco não foi alterado.")
                             .arg(found)
                             .arg(versaoprograma())
                             .arg(program));
    if (found == program && found > 0)
        return;
    if (!db.hasTable(marker))
        return;
    createTable(db);
    for (const schema::UpgradeStep& step : steps) {
        try {
            db.transaction([&] {
                // Another workstation may be opening the same store: the first one runs the step.
                if (db.engine() == Engine::PostgreSQL)
                    db.exec(QStringLiteral("lock table versao_esquema in exclusive mode"));
                if (done(db, step.passo))
                    return;
                step.run(db);
                record(db, step);
            });
        } catch (const StoreError& e) {
            throw StoreError(QStringLiteral("Não foi possível atualizar o banco de dados para o esquema %1 (%2): %3")
                                 .arg(step.passo)
                                 .arg(step.descricao, e.message()));
        }
    }
}

void markCurrent(Database& db, const QList<schema::UpgradeStep>& steps)
{
    createTable(db);
    for (const schema::UpgradeStep& step : steps)
        record(db, step);
}

}  // namespace store::schemaversion

namespace store {

void upgradeShared(Database& banco)
{
    schemaversion::upgrade(banco, schema::sharedSteps(), QStringLiteral("sistema"));
}

void upgradeLocal(Database& dblocal)
{
    schemaversion::upgrade(dblocal, schema::localSteps(), QStringLiteral("path"));
}

}  // namespace store
