#include "parties/services/DataFiles.h"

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

namespace {

// talvora-relay started on loopback on a free port, ended with the test.
struct RunningRelay {
    QProcess process;
    quint16 port = 0;

    // `descriptors`: the relay's limit of open files, when not the default.
    explicit RunningRelay(const QString& data, int descriptors = 0)
    {
        if (descriptors > 0)
            process.setChildProcessModifier([descriptors] {
                const rlimit r{rlim_t(descriptors), rlim_t(descriptors)};
                setrlimit(RLIMIT_NOFILE, &r);
            });
        process.start(QStringLiteral(TALVORA_RELAY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--bind"),
                                                      QStringLiteral("127.0.0.1"), QStringLiteral("--data"), data});
        if (!process.waitForReadyRead(5000))
            return;
        // "talvora-relay: servindo DIR em 127.0.0.1:PORT"
        const QString started = QString::fromUtf8(process.readLine()).trimmed();
        const auto m = QRegularExpression(QStringLiteral(" em 127\\.0\\.0\\.1:(\\d+)$")).match(started);
        if (m.hasMatch())
            port = quint16(m.captured(1).toUInt());
    }

    ~RunningRelay()
    {
        process.terminate();
        process.waitForFinished(5000);
    }

    FileAccess access(const QString& data) const
    {
        return FileAccess{data, true, RelayAddress{QStringLiteral("127.0.0.1"), port}};
    }
};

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
