/*
 * Checks the store's number counters. Each proximo call returns the next value and stores it, an
 * emptied counter restarts at 1, and several command-line processes sharing one work directory
 * never get the same purchase number. Each test runs once per store engine, with rows added by
 * addEngineRows.
 */
#include "store/counters/Counters.h"
#include "support/TestStore.h"

#include <QProcess>
#include <QSet>
#include <QTest>

using store::Engine;

class CountersTest : public QObject {
    Q_OBJECT
private slots:
    void sequence_data()
    {
        testsupport::addEngineRows();
    }
    void sequence()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        // On a fresh store every counter starts at 1. Two calls in a row give 1 and then 2, so the
        // value is saved between calls.
        QCOMPARE(store::proximacompra(db), 1);
        QCOMPARE(store::proximacompra(db), 2);
        QCOMPARE(store::proximocliente(db), 1);
        QCOMPARE(store::proximoproduto(db), 1);
        QCOMPARE(store::proximocr(db), 1);
        QCOMPARE(store::proximomovimento(db), 1.0);

        // An empty counter starts from 0 and is stored, so the next call moves on.
        db.exec(QStringLiteral("update sistema set COMPRA_Numero_sequencial=null, movimento=null"));
        QCOMPARE(store::proximacompra(db), 1);
        QCOMPARE(store::proximacompra(db), 2);
        QCOMPARE(store::proximomovimento(db), 1.0);
        // The stored movimento is 1 after the restart, which shows that the value handed out is
        // the one written back.
        QCOMPARE(db.scalar(QStringLiteral("select movimento from sistema")).toInt(), 1);
    }

    // Several workstations at once: every number handed out exactly once.
    void concurrentProcesses_data()
    {
        testsupport::addEngineRows();
    }
    void concurrentProcesses()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        const int processes = 4;
        const int each = 40;
        QList<QProcess*> running;
        for (int i = 0; i < processes; ++i) {
            auto* p = new QProcess(this);
            // Each process runs the CLI counter command for compra, asks for 40 numbers from the
            // same work directory, and prints one number per line.
            p->start(QStringLiteral(TALVORA_CLI), {QStringLiteral("counter"), QStringLiteral("compra"),
                                                    QString::number(each), QStringLiteral("--workdir"),
                                                    store.workdir()});
            running << p;
        }
        QSet<int> seen;
        for (QProcess* p : running) {
            // All processes are started before any is waited on, so their requests overlap.
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
            const auto lines = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), each);
            for (const QString& l : lines) {
                QVERIFY2(!seen.contains(l.toInt()), qPrintable(QStringLiteral("handed out twice: ") + l));
                seen.insert(l.toInt());
            }
        }
        // 4 processes × 40 give 160 distinct numbers, and the stored counter ends at 160, so no
        // number was skipped either.
        QCOMPARE(seen.size(), processes * each);
        QCOMPARE(store.banco().scalar(QStringLiteral("select COMPRA_Numero_sequencial from sistema")).toInt(),
                 processes * each);
    }
};

QTEST_MAIN(CountersTest)
#include "test_counters.moc"
