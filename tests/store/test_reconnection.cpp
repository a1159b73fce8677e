#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"
#include "support/CuttingProxy.h"
#include "support/TestStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A server of this test's own (the shared one serves other tests meanwhile), stopped and
// started as a store's server restarts.
class OwnServer {
public:
    OwnServer()
    {
        ok_ = dir_.isValid() && control(QStringLiteral("init")) && control(QStringLiteral("start"));
    }
    ~OwnServer() { control(QStringLiteral("stop")); }

    bool ok() const { return ok_; }
    bool stop() { return control(QStringLiteral("stop")); }
    bool start() { return control(QStringLiteral("start")); }

    store::ServerSettings settings() const
    {
        return {dir_.path(), 5432, QStringLiteral("postgres"), QStringLiteral("talvora"), {}};
    }

private:
    bool control(const QString& command)
    {
        QProcess p;
        p.start(QStringLiteral(TALVORA_SCRIPTS "/pg-server.sh"), {command, dir_.path()});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    bool ok_ = false;
};

int count(store::Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from marcas")).toInt();
}

QString failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const store::StoreError& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

}  // namespace

// The database server restarts under an open program.
class ReconnectionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::testServer())
            QSKIP("no PostgreSQL test server");
    }

    void serverRestarts()
    {
        OwnServer server;
        QVERIFY(server.ok());
        auto db = store::Database::openServer(server.settings());
        db->exec(QStringLiteral("create table marcas (n integer)"));
        const auto insert = [&] { db->exec(QStringLiteral("insert into marcas values (?)"), {1}); };
        insert();

        // Restarted while idle: the next statement, a write, reconnects and runs once.
        QVERIFY(server.stop());
        QVERIFY(server.start());
        insert();
        QCOMPARE(count(*db), 2);

        // Down: said plainly, and again on the next try; back up: carries on.
        QVERIFY(server.stop());
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QString message = failure([&] { count(*db); });
            QVERIFY2(message.startsWith(store::Database::msgServidorInacessivel.arg(QString())), qPrintable(message));
        }
        QVERIFY(server.start());
        QCOMPARE(count(*db), 2);

        // Inside a transaction the work is lost with the connection: refused, nothing kept,
        // and the next action runs on a new connection.
        QString message = failure([&] {
            store::Transaction guard(*db);
            insert();
            QVERIFY(server.stop());
            QVERIFY(server.start());
            insert();
            guard.commit();
        });
        QCOMPARE(message, store::Database::msgConexaoPerdida);
        QCOMPARE(count(*db), 2);
        db->transaction(insert);
        QCOMPARE(count(*db), 3);

        // A statement the server refuses is not taken for a lost connection.
        message = failure([&] { db->exec(QStringLiteral("select * from tabela_que_nao_existe")); });
        QVERIFY2(message.contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(message));
    }

    // The connection dropped while the rows of a result arrive: the read is an error, never
    // a shorter result taken for the whole, whichever way the rows are read.
    void readCutOff_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<qint64>("cut");
        for (const char* reader : {"rows", "exec", "prepared"})
            for (qint64 cut : {4000, 200000, 900000})
                QTest::addRow("%s after %lld bytes", reader, cut) << QString::fromLatin1(reader) << cut;
    }
    void readCutOff()
    {
        QFETCH(QString, reader);
        QFETCH(qint64, cut);
        const store::ServerSettings server = *testsupport::testServer();
        testsupport::CuttingProxy proxy(server.host, server.port);
        QVERIFY(proxy.ok());
        store::ServerSettings via = server;
        via.host = QStringLiteral("127.0.0.1");
        via.port = proxy.port();
        auto db = store::Database::openServer(via);
        // About 1,3 MB of rows.
        const QString sql = QStringLiteral("select g,repeat('x',50) from generate_series(1,?) g");
        const int all = 20000;
        int read = -1;
        const auto readAll = [&] {
            read = 0;
            if (reader == QLatin1String("rows")) {
                read = int(db->rows(sql, {all}).size());
            } else if (reader == QLatin1String("exec")) {
                QSqlQuery q = db->exec(sql, {all});
                while (db->next(q))
                    ++read;
            } else {
                db->prepare(sql).each({all}, [&](const QSqlQuery&) { ++read; });
            }
        };
        readAll();
        QCOMPARE(read, all);

        proxy.cutAfter(cut);
        const QString message = failure(readAll);
        QVERIFY(proxy.cut());
        QVERIFY2(read < all, qPrintable(QString::number(read)));
        QVERIFY2(message != QLatin1String("(no failure)"), qPrintable(QString::number(read)));
        if (reader != QLatin1String("prepared"))
            QCOMPARE(message, store::Database::msgConexaoPerdida);
        // The next statement runs on a new connection.
        readAll();
        QCOMPARE(read, all);
    }
};

QTEST_GUILESS_MAIN(ReconnectionTest)
#include "test_reconnection.moc"
