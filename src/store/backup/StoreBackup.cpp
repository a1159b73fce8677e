#include "store/backup/StoreBackup.h"

#include "store/backup/FolderCopy.h"
#include "store/backup/ServerDump.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "store/sql/SqliteBackup.h"
#include "store/sql/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace store {

namespace {

const QString pastaDados = QStringLiteral("dados");
const QString motorSqlite = QStringLiteral("sqlite");
const QString motorServidor = QStringLiteral("postgresql");

QString motor(Engine engine)
{
    return engine == Engine::SQLite ? motorSqlite : motorServidor;
}

QString arquivoBanco(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("banco.db") : QStringLiteral("banco.dump");
}

// The SQLite database lives in the data folder; it goes into the copy through the
// engine, never as a file.
const QStringList arquivosDoBanco{QStringLiteral("banco.db"), QStringLiteral("banco.db-wal"),
                                  QStringLiteral("banco.db-shm"), QStringLiteral("banco.db-journal")};

QString dataFolder(Tdm& dm)
{
    const QString pasta = dm.pastadados();
    if (!QFileInfo(pasta).isDir())
        throw StoreError(QStringLiteral("A pasta de dados %1 não está nesta máquina: faça o backup e a restauração "
                                        "no computador onde ela está (o servidor).")
                             .arg(pasta));
    return QFileInfo(pasta).canonicalFilePath();
}

bool inside(const QString& folder, const QString& parent)
{
    return folder == parent || folder.startsWith(parent + QLatin1Char('/'));
}

// The destination, made or found empty; refused when it holds anything.
void prepareDestination(const QString& destino, const QString& dados)
{
    const QFileInfo info(destino);
    if (info.exists() && (!info.isDir() || !QDir(destino).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
        throw StoreError(QStringLiteral("O destino do backup já existe e não é uma pasta vazia: %1").arg(destino));
    if (!QDir().mkpath(destino))
        throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(destino));
    if (inside(QFileInfo(destino).canonicalFilePath(), dados))
        throw StoreError(QStringLiteral("O destino do backup não pode ficar dentro da pasta de dados %1").arg(dados));
}

void writeManifest(const QString& destino, Engine engine)
{
    QSettings ini(QDir(destino).filePath(arquivoManifesto), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("backup"));
    ini.setValue(QStringLiteral("motor"), motor(engine));
    ini.setValue(QStringLiteral("banco"), arquivoBanco(engine));
    ini.setValue(QStringLiteral("data"), QDateTime::currentDateTime().toString(Qt::ISODate));
    ini.setValue(QStringLiteral("versao"), QStringLiteral(TALVORA_VERSION));
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw StoreError(QStringLiteral("Não foi possível gravar %1").arg(ini.fileName()));
}

void copyDatabase(Database& banco, const QString& file)
{
    if (banco.engine() == Engine::SQLite)
        copySqlite(banco, file);
    else
        dumpServer(banco, file);
}

void putDatabaseBack(Database& banco, const QString& file)
{
    if (banco.engine() == Engine::SQLite)
        restoreSqlite(banco, file);
    else
        restoreServer(banco, file);
}

// The engine of a whole backup in `origem`.
Engine backupEngine(const QString& origem)
{
    const QString manifesto = QDir(origem).filePath(arquivoManifesto);
    if (!QFileInfo(manifesto).isFile())
        throw StoreError(QStringLiteral("%1 não é um backup completo do Talvora (falta %2)").arg(origem, arquivoManifesto));
    const QSettings ini(manifesto, QSettings::IniFormat);
    const QString name = ini.value(QStringLiteral("backup/motor")).toString();
    if (name != motorSqlite && name != motorServidor)
        throw StoreError(QStringLiteral("%1: motor de banco desconhecido \"%2\"").arg(manifesto, name));
    return name == motorSqlite ? Engine::SQLite : Engine::PostgreSQL;
}

void refuseStoreInUse(Database& banco)
{
    for (const char* table : {"compra", "produtos", "cliente"})
        if (banco.exists(QStringLiteral("select 1 from %1 limit 1").arg(QLatin1String(table))))
            throw StoreError(QStringLiteral("O banco desta estação já tem compras, produtos ou clientes: restaure o backup "
                                            "num banco novo, criado com talvora-cli init."));
}

}  // namespace

void fazBackup(Tdm& dm, const QString& destino)
{
    const QString dados = dataFolder(dm);
    const bool existed = QFileInfo::exists(destino);
    prepareDestination(destino, dados);
    try {
        const Engine engine = dm.banco().engine();
        copyDatabase(dm.banco(), QDir(destino).filePath(arquivoBanco(engine)));
        copiaPasta(dados, QDir(destino).filePath(pastaDados), engine == Engine::SQLite ? arquivosDoBanco : QStringList());
        writeManifest(destino, engine);
    } catch (const StoreError&) {
        // An incomplete copy must not pass for a backup.
        QDir(destino).removeRecursively();
        if (existed)
            QDir().mkpath(destino);
        throw;
    }
}

void restauraBackup(Tdm& dm, const QString& origem)
{
    Database& banco = dm.banco();
    const Engine engine = backupEngine(origem);
    if (engine != banco.engine())
        throw StoreError(QStringLiteral("O backup é de um banco %1 e esta estação usa %2").arg(motor(engine), motor(banco.engine())));
    const QString dados = dataFolder(dm);
    refuseStoreInUse(banco);
    const QString file = QDir(origem).filePath(arquivoBanco(engine));
    if (!QFileInfo(file).isFile())
        throw StoreError(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(file));
    const QString copiedFiles = QDir(origem).filePath(pastaDados);
    const QStringList written = QFileInfo(copiedFiles).isDir() ? copiaPasta(copiedFiles, dados) : QStringList();
    try {
        putDatabaseBack(banco, file);
    } catch (const StoreError&) {
        removeArquivos(written);
        throw;
    }
}

}  // namespace store
