#include "support/CupsTestServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>

namespace testsupport {

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

}  // namespace

CupsTestServer::CupsTestServer() : port_(freePort())
{
    const QString root = dir_.path();
    // The scheduler's helpers run as another user: they must be able to walk in.
    QFile::setPermissions(root, QFile::permissions(root) | QFile::ExeGroup | QFile::ExeOther | QFile::ReadGroup
                                    | QFile::ReadOther);
    for (const char* sub : {"spool", "tmp", "cache", "state"})
        QDir(root).mkpath(QLatin1String(sub));
    writeText(root + "/cupsd.conf", QStringLiteral("Listen 127.0.0.1:%1\nServerName 127.0.0.1\nLogLevel warn\n"
                                                   "Browsing No\nDefaultAuthType None\nPreserveJobFiles Yes\n"
                                                   "PreserveJobHistory Yes\n"
                                                   "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                                   "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n"
                                                   "</Limit>\n</Policy>\n")
                                        .arg(port_));
    writeText(root + "/cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                                        "CacheDir %1/cache\nStateDir %1/state\n"
                                                        "ErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                                        "PageLog %1/page_log\n")
                                             .arg(root));
    const QString printer = QStringLiteral("<Printer %1>\nDeviceURI file:///dev/null\nState Idle\nAccepting %2\n"
                                           "Shared No\n</Printer>\n");
    writeText(root + "/printers.conf", printer.arg(QLatin1String(queue), QStringLiteral("Yes"))
                                           + printer.arg(QLatin1String(stoppedQueue), QStringLiteral("No")));
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), root + "/cupsd.conf", QStringLiteral("-s"),
                  root + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(5000))
        return;
    for (int i = 0; i < 100 && !running_; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        running_ = probe.waitForConnected(100);
        if (!running_)
            QThread::msleep(50);
    }
    qputenv("CUPS_SERVER", serverAddress().toUtf8());
    cupsSetServer(serverAddress().toUtf8().constData());
}

CupsTestServer::~CupsTestServer()
{
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000))
        cupsd_.kill();
    cupsd_.waitForFinished(2000);
}

QString CupsTestServer::serverAddress() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString CupsTestServer::log() const
{
    QFile f(dir_.path() + "/error_log");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()) + QString::fromUtf8(const_cast<QProcess&>(cupsd_).readAllStandardError());
}

QList<CupsTestServer::Job> CupsTestServer::jobs() const
{
    cups_job_t* list = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue, 0, CUPS_WHICHJOBS_ALL);
    std::sort(list, list + count, [](const cups_job_t& a, const cups_job_t& b) { return a.id < b.id; });
    QList<Job> found;
    for (int i = 0; i < count; ++i) {
        QFile data(dir_.path() + QStringLiteral("/spool/d%1-001").arg(list[i].id, 5, 10, QLatin1Char('0')));
        data.open(QIODevice::ReadOnly);
        found << Job{QString::fromUtf8(list[i].title), data.readAll()};
    }
    cupsFreeJobs(count, list);
    return found;
}

}  // namespace testsupport
