/*
 * Runs the relay program as a separate process through RunningRelay and talks to it with the
 * DataFiles client calls, over a FileAccess built for a temporary data folder. The tests cover
 * serving files in the data folder, the one-line-per-request log on the process output, answering
 * while many idle connections hold descriptors, and the exit codes for bad arguments. Each relay
 * test first checks for a nonzero port before it sends any request.
 */
#include "parties/services/DataFiles.h"
#include "support/RunningRelay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QtTest>

#include <sys/resource.h>

#include <memory>
#include <vector>

using namespace parties::services;

using testsupport::RunningRelay;

// talvora-relay as a store runs it.
class TestRelayProgram : public QObject {
    Q_OBJECT

private slots:
    void servesTheDataFolder()
    {
        QTemporaryDir dir;
        // The sub-folder must exist beforehand, because pastaexiste is checked on it before
        // anything is written.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("compras"))));
        RunningRelay relay(dir.path());
        QVERIFY(relay.port != 0);

        const FileAccess a = relay.access(dir.path());
        const QString folder = dir.filePath(QStringLiteral("compras"));
        QVERIFY(servidorativo(a));
        QVERIFY(pastaexiste(a, folder));
        QVERIFY(gravatexto(a, QStringLiteral("nota\nda compra"), folder, QStringLiteral("compra_obs_9.txt")));
        // Reading back through the relay gives CRLF line ends with a final break, while the file
        // on disk keeps the text exactly as sent.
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
        // The missing folder makes the second request fail, which the log records as a FALHA line.
        QVERIFY(!pastaexiste(a, dir.filePath(QStringLiteral("nada"))));

        QByteArray log;
        // The log arrives asynchronously, so output is collected until two lines appear or 5
        // seconds pass.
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
        // The second argument sets the relay's descriptor budget, which the 150 idle sockets below
        // exceed.
        RunningRelay relay(dir.path(), 48);
        QVERIFY(relay.port != 0);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 150; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, relay.port);
        }
        // Waits so that the idle connections are accepted and sitting silent before the real
        // client makes its requests.
        QTest::qWait(500);
        // Within the workstation's time-out.
        QVERIFY(servidorativo(relay.access(dir.path())));
        QVERIFY(pastaexiste(relay.access(dir.path()), dir.path()));
        // The relay must also survive the flood, not only answer once.
        QCOMPARE(relay.process.state(), QProcess::Running);
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // Argument errors exit with 2, while a data folder that does not exist exits with 1.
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
        // The program path is a string macro.
        relay.start(QStringLiteral(TALVORA_RELAY), args);
        QVERIFY(relay.waitForFinished(5000));
        QCOMPARE(relay.exitCode(), exitCode);
    }
};

QTEST_GUILESS_MAIN(TestRelayProgram)
#include "test_relay_program.moc"
