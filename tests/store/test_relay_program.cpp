#include "store/files/DataFiles.h"
#include "support/RunningRelay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QtTest>

#include <sys/resource.h>

#include <memory>
#include <vector>

using namespace store::files;
using namespace store::relay;

using testsupport::RunningRelay;

namespace {

// VmRSS of a process, in kB; 0 when it cannot be read.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

}  // namespace

// talvora-relay as a store runs it.
class TestRelayProgram : public QObject {
    Q_OBJECT

private slots:
    void servesTheDataFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("compras"))));
        RunningRelay relay(dir.path());
        QVERIFY(relay.port != 0);

        const FileAccess a = relay.access(dir.path());
        const QString folder = dir.filePath(QStringLiteral("compras"));
        QVERIFY(servidorativo(a));
        QVERIFY(pastaexiste(a, folder));
        QVERIFY(gravatexto(a, QStringLiteral("nota\nda compra"), folder, QStringLiteral("compra_obs_9.txt")));
        QCOMPARE(lertexto(a, folder, QStringLiteral("compra_obs_9.txt")), QStringLiteral("nota\r\nda compra\r\n"));
        QFile written(dir.filePath(QStringLiteral("compras/compra_obs_9.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("nota\nda compra"));
    }

    void logsEachRequest()
    {
        QTemporaryDir dir;
        RunningRelay relay(dir.path());
        QVERIFY(relay.port != 0);
        const FileAccess a = relay.access(dir.path());
        QVERIFY(servidorativo(a));
        QVERIFY(!pastaexiste(a, dir.filePath(QStringLiteral("nada"))));

        QByteArray log;
        QTRY_VERIFY_WITH_TIMEOUT((log += relay.process.readAll()).count('\n') >= 2, 5000);
        const QList<QByteArray> lines = log.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(" 127.0.0.1 ATIVO ") && lines[0].endsWith(" OK"));
        QVERIFY(lines[1].contains(" PATH ") && lines[1].endsWith(" FALHA"));
    }

    // Clients that connect and say nothing, more of them than the relay has file
    // descriptors: a workstation is still answered.
    void idleConnectionsDoNotLockOthersOut()
    {
        QTemporaryDir dir;
        RunningRelay relay(dir.path(), 48);
        QVERIFY(relay.port != 0);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 150; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, relay.port);
        }
        QTest::qWait(500);
        // Within the workstation's time-out.
        QVERIFY(servidorativo(relay.access(dir.path())));
        QVERIFY(pastaexiste(relay.access(dir.path()), dir.path()));
        QCOMPARE(relay.process.state(), QProcess::Running);
    }

    // What an IT person does first: an empty folder. The kept-file folders are made at
    // start and named in the log, and a kept invoice copy is taken at once.
    void makesTheKeptFoldersInAnEmptyFolder()
    {
        QTemporaryDir dir;
        RunningRelay relay(dir.path());
        QVERIFY(relay.port != 0);
        for (const char* sub : {"logs", "documentos", "compras", "xml/compras"}) {
            const QString folder = dir.filePath(QLatin1String(sub));
            QVERIFY2(QFileInfo(folder).isDir(), sub);
            QVERIFY2(relay.startLines.filter(QStringLiteral("pasta criada: ") + folder).size() == 1,
                     qPrintable(relay.startLines.join(QLatin1Char('\n'))));
        }
        const FileAccess a = relay.access(dir.path());
        QVERIFY(gravatexto(a, QStringLiteral("<nfeProc/>"), dir.filePath(QStringLiteral("xml/compras")),
                           QStringLiteral("1.xml")));

        // Started again on the same folder it has nothing to make.
        RunningRelay again(dir.path());
        QVERIFY(again.port != 0);
        QVERIFY(again.startLines.filter(QStringLiteral("pasta criada")).isEmpty());
    }

    // Many clients that start a large upload and stall: the relay's memory stays small, as
    // their bodies go to disk; a whole upload meanwhile arrives byte for byte, and nothing
    // is left behind in the data folder once they are gone.
    void slowUploadsKeepTheMemoryBounded()
    {
        QTemporaryDir dir;
        RunningRelay relay(dir.path());
        QVERIFY(relay.port != 0);
        const qint64 declared = 40 * 1024 * 1024;
        const QByteArray part(6 * 1024 * 1024, 'a');
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < 24; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, relay.port);
            QVERIFY(socket->waitForConnected(5000));
            socket->write("POST / HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                          "Content-Length: " + QByteArray::number(declared) + "\r\n\r\n" + part);
            slow.push_back(std::move(socket));
        }
        const auto unsent = [&] {
            qint64 n = 0;
            for (const auto& s : slow)
                if (s->state() == QAbstractSocket::ConnectedState)
                    n += s->bytesToWrite();
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(unsent() == 0, 60000);
        QTest::qWait(1000);
        const qint64 rss = residentKb(relay.process.processId());
        QVERIFY2(rss > 0 && rss < 100 * 1024, qPrintable(QStringLiteral("relay RSS %1 kB").arg(rss)));

        QString texto;
        for (int i = 0; texto.size() < 8 * 1024 * 1024; ++i)
            texto += QStringLiteral("linha %1 & <x> 100% + a=b\n").arg(i);
        const QString folder = dir.filePath(QStringLiteral("compras"));
        QVERIFY(gravatexto(relay.access(dir.path()), texto, folder, QStringLiteral("grande.txt")));
        QFile written(dir.filePath(QStringLiteral("compras/grande.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), texto.toLatin1());

        slow.clear();
        const auto hidden = [&] {
            return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        QTRY_VERIFY_WITH_TIMEOUT(hidden().isEmpty(), 5000);
        QCOMPARE(relay.process.state(), QProcess::Running);
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no data folder") << QStringList{QStringLiteral("--port"), QStringLiteral("0")} << 2;
        QTest::newRow("bad port") << QStringList{QStringLiteral("--port"), QStringLiteral("x"), QStringLiteral("--data"),
                                                 QStringLiteral(".")}
                                  << 2;
        QTest::newRow("missing folder") << QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                       QStringLiteral("--data"), QStringLiteral("/nao/existe")}
                                        << 1;
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QProcess relay;
        relay.start(QStringLiteral(TALVORA_RELAY), args);
        QVERIFY(relay.waitForFinished(5000));
        QCOMPARE(relay.exitCode(), exitCode);
    }
};

QTEST_GUILESS_MAIN(TestRelayProgram)
#include "test_relay_program.moc"
