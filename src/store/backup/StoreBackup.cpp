#include "store/backup/StoreBackup.h"

#include "store/backup/FolderCopy.h"
#include "store/backup/ServerDump.h"
#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "store/sql/SqliteBackup.h"
#include "store/sql/StoreError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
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

// The path as it will resolve once made: its nearest existing folder resolved, links and
// all, with the rest of the path after it.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).path();
        if (up == existing)
            break;
        rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = up;
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    return rest.isEmpty() ? real : real + QLatin1Char('/') + rest;
}

// The highest folder of `path` that does not exist yet (empty when it exists).
QString firstMissing(const QString& path)
{
    QString missing;
    for (QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(p);
         p = QFileInfo(p).path()) {
        missing = p;
        if (QFileInfo(p).path() == p)
            break;
    }
    return missing;
}

// The destination, made or found empty; refused, before anything is made, when it holds
// anything or lies inside the data folder. Returns the highest folder it made, if any.
QString prepareDestination(const QString& destino, const QString& dados)
{
    const QFileInfo info(destino);
    if (info.exists() && (!info.isDir() || !QDir(destino).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)))
        throw StoreError(QStringLiteral("O destino do backup já existe e não é uma pasta vazia: %1").arg(destino));
    if (inside(resolvedPath(destino), dados))
        throw StoreError(QStringLiteral("O destino do backup não pode ficar dentro da pasta de dados %1").arg(dados));
    const QString made = firstMissing(destino);
    if (!QDir().mkpath(destino)) {
        if (!made.isEmpty())
            QDir(made).removeRecursively();
        throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(destino));
    }
    return made;
}

QByteArray sha256(const QString& file)
{
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        throw StoreError(QStringLiteral("Não foi possível ler %1").arg(file));
    return hash.result().toHex();
}

void writeManifest(const QString& destino, Engine engine, const QByteArray& soma)
{
    QSettings ini(QDir(destino).filePath(arquivoManifesto), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("backup"));
    ini.setValue(QStringLiteral("motor"), motor(engine));
    ini.setValue(QStringLiteral("banco"), arquivoBanco(engine));
    ini.setValue(QStringLiteral("sha256"), QString::fromLatin1(soma));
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
        if (banco.exists(QStringLiteral("select 1 from ") + QLatin1String(table) + QStringLiteral(" limit 1")))
            throw StoreError(QStringLiteral("O banco desta estação já tem compras, produtos ou clientes: restaure o backup "
                                            "num banco novo, criado com talvora-cli init."));
}

// Refuses, before anything is copied, a backup whose database file does not match the
// checksum its manifest holds, or (SQLite) that fails the integrity check.
void checkDatabaseFile(const QString& origem, const QString& file, Engine engine)
{
    const QSettings ini(QDir(origem).filePath(arquivoManifesto), QSettings::IniFormat);
    const QString soma = ini.value(QStringLiteral("backup/sha256")).toString();
    // Backups made before the checksum was kept have none; the integrity check still holds.
    if (!soma.isEmpty() && QString::fromLatin1(sha256(file)) != soma.toLower())
        throw StoreError(QStringLiteral("O backup está danificado: %1 não confere com a soma SHA-256 gravada em %2. "
                                        "Nada foi restaurado.")
                             .arg(file, arquivoManifesto));
    if (engine == Engine::SQLite)
        checkSqliteFile(file);
}

}  // namespace

void makeBackup(Tdm& dm, const QString& destino)
{
    const QString dados = dataFolder(dm);
    const bool existed = QFileInfo::exists(destino);
    const QString made = prepareDestination(destino, dados);
    try {
        const Engine engine = dm.banco().engine();
        const QString banco = QDir(destino).filePath(arquivoBanco(engine));
        copyDatabase(dm.banco(), banco);
        copyDataFolder(dados, QDir(destino).filePath(pastaDados), engine == Engine::SQLite ? arquivosDoBanco : QStringList());
        writeManifest(destino, engine, sha256(banco));
    } catch (const StoreError&) {
        // An incomplete copy must not pass for a backup, and a folder this run made goes.
        QDir(destino).removeRecursively();
        if (!made.isEmpty())
            QDir(made).removeRecursively();
        else if (existed)
            QDir().mkpath(destino);
        throw;
    }
}

void restoreBackup(Tdm& dm, const QString& origem)
{
    Database& banco = dm.banco();
    const Engine engine = backupEngine(origem);
    if (engine != banco.engine())
        throw StoreError(QStringLiteral("O backup é de um banco %1 e esta estação usa %2").arg(motor(engine), motor(banco.engine())));
    const QString dados = dataFolder(dm);
    refuseStoreInUse(banco);
    const QString file = QDir(origem).filePath(arquivoBanco(engine));
    if (!QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
        throw StoreError(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(file));
    checkDatabaseFile(origem, file, engine);
    const QString copiedFiles = QDir(origem).filePath(pastaDados);
    if (QFileInfo(copiedFiles).isSymLink())
        throw StoreError(QStringLiteral("%1 é um link: nada foi copiado.").arg(copiedFiles));
    // The live SQLite database is in the data folder: a file of its name among the copied
    // ones would be written over it.
    for (const QString& name : arquivosDoBanco)
        if (QFileInfo::exists(QDir(copiedFiles).filePath(name)) || QFileInfo(QDir(copiedFiles).filePath(name)).isSymLink())
            throw StoreError(QStringLiteral("O backup traz %1 entre os arquivos da pasta de dados, onde fica o banco "
                                            "desta estação: não é um backup feito pelo Talvora. Nada foi copiado.")
                                 .arg(QDir(pastaDados).filePath(name)));
    const QStringList written = QFileInfo(copiedFiles).isDir() ? copyDataFolder(copiedFiles, dados) : QStringList();
    try {
        putDatabaseBack(banco, file);
    } catch (const StoreError&) {
        removeFiles(written);
        throw;
    }
}

}  // namespace store
