#include "store/setup/NewStore.h"

#include "store/schema/SchemaSetup.h"
#include "store/sql/Statement.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

void insertPathRow(Database& dblocal, const NewStoreOptions& o, const QString& dataFolder)
{
    sql::Insert row(QStringLiteral("path"));
    row.text(QStringLiteral("dados"), dataFolder).flag(QStringLiteral("preview"), true);
    if (o.server) {
        // The password is not kept here: it comes from TALVORA_PW or the engine's password file.
        row.flag(QStringLiteral("local"), false)
            .text(QStringLiteral("ipserver"), o.server->host)
            .text(QStringLiteral("portabanco"), QString::number(o.server->port))
            .text(QStringLiteral("banco"), o.server->database)
            .text(QStringLiteral("user"), o.server->user);
    } else {
        row.flag(QStringLiteral("local"), true);
    }
    row.flag(QStringLiteral("Alterar_qtde_produto"), false);
    dblocal.exec(row.sql());
}

void insertStoreRows(Database& banco)
{
    banco.transaction([&] {
        sql::Insert sistema(QStringLiteral("sistema"));
        sistema.integer(QStringLiteral("codigo"), 1)
            .integer(QStringLiteral("filial"), 1)
            .integer(QStringLiteral("movimento"), 0)
            .integer(QStringLiteral("CLI_Numero_sequencial"), 0)
            .integer(QStringLiteral("COMPRA_Numero_sequencial"), 0)
            .integer(QStringLiteral("PROD_Numero_sequencial"), 0)
            .integer(QStringLiteral("CR_Numero_sequencial"), 0)
            .integer(QStringLiteral("cccompra"), 2);
        banco.exec(sistema.sql());
        sql::Insert confignf(QStringLiteral("confignf"));
        confignf.integer(QStringLiteral("operacao"), 0)
            .flag(QStringLiteral("COMPRA_Cadastrar_Automatico"), false)
            .flag(QStringLiteral("Compra_Atualizar_Preco_Pela_Venda"), false)
            .flag(QStringLiteral("altera_venda"), true)
            .flag(QStringLiteral("altera_custo"), true)
            .flag(QStringLiteral("margempadrao"), false)
            .number(QStringLiteral("margem"), 0)
            .flag(QStringLiteral("margem_zerada"), false);
        banco.exec(confignf.sql());
    });
}

}  // namespace

void createDataFolders(const QString& dataFolder)
{
    for (const char* sub : {"logs", "xml/compras", "documentos", "compras"})
        if (!QDir().mkpath(QDir(dataFolder).filePath(QLatin1String(sub))))
            throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(QDir(dataFolder).filePath(QLatin1String(sub))));
}

void createWorkingFolder(const QString& workdir, const NewStoreOptions& o)
{
    const QDir dir(workdir);
    const QString localFile = dir.filePath(QStringLiteral("dblocal.db"));
    if (QFileInfo::exists(localFile))
        throw StoreError(QStringLiteral("%1 já é uma pasta de trabalho").arg(dir.absolutePath()));
    if (!QDir().mkpath(dir.filePath(QStringLiteral("temp"))))
        throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(dir.absolutePath()));

    const QString dataFolder = o.dataFolder.isEmpty() ? dir.absoluteFilePath(QStringLiteral("dados"))
                                                      : QDir(o.dataFolder).absolutePath();
    createDataFolders(dataFolder);

    std::unique_ptr<Database> banco = o.server
        ? Database::openServer(*o.server)
        : Database::openSqlite(QDir(dataFolder).filePath(QStringLiteral("banco.db")), false);
    if (createSharedSchema(*banco))
        insertStoreRows(*banco);

    // The local database last: its presence is what marks a finished working folder.
    const QString staging = localFile + QStringLiteral(".new");
    QFile::remove(staging);
    {
        std::unique_ptr<Database> dblocal = Database::openSqlite(staging, false);
        createLocalSchema(*dblocal);
        insertPathRow(*dblocal, o, dataFolder);
    }
    if (!QFile::rename(staging, localFile))
        throw StoreError(QStringLiteral("Não foi possível criar %1").arg(localFile));
}

}  // namespace store
