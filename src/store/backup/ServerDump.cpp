#include "store/backup/ServerDump.h"

#include "store/sql/Database.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace store {

namespace {

// On the search path first (on Debian a wrapper that picks the newest version); else the
// newest version installed beside the server.
QString tool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    throw StoreError(QStringLiteral("%1 não está instalado nesta máquina (pacote postgresql-client)").arg(name));
}

QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

QString conninfo(const QSqlDatabase& c)
{
    QString info = QStringLiteral("dbname=%1 connect_timeout=10").arg(quoted(c.databaseName()));
    if (!c.hostName().isEmpty())
        info += QStringLiteral(" host=") + quoted(c.hostName());
    if (c.port() > 0)
        info += QStringLiteral(" port=%1").arg(c.port());
    if (!c.userName().isEmpty())
        info += QStringLiteral(" user=") + quoted(c.userName());
    return info;
}

void run(Database& db, const QString& name, QStringList args)
{
    const QString program = tool(name);
    args << QStringLiteral("--dbname=") + conninfo(db.connection());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!db.connection().password().isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), db.connection().password());
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted())
        throw StoreError(QStringLiteral("Não foi possível executar %1: %2").arg(program, p.errorString()));
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw StoreError(QStringLiteral("%1 falhou: %2").arg(name, QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
}

}  // namespace

void dumpServer(Database& db, const QString& file)
{
    run(db, QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-owner"),
                                        QStringLiteral("--file=") + file});
}

void restoreServer(Database& db, const QString& file)
{
    run(db, QStringLiteral("pg_restore"),
        {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
         QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"), file});
}

}  // namespace store
