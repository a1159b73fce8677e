#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

using store::Engine;
using store::Transaction;

namespace {

void addForma(store::Database& db, int codigo)
{
    db.exec(QStringLiteral("insert into formas (codigo,descricao) values (?,?)"), {codigo, QStringLiteral("F")});
}

QList<int> formas(store::Database& db)
{
    QList<int> codes;
    for (const QSqlRecord& r : db.rows(QStringLiteral("select codigo from formas order by codigo")))
        codes << r.value(0).toInt();
    return codes;
}

// Files this process holds open whose name starts with `prefix` (SQLite's temporary files
// are removed from their folder as soon as they are opened, so only the process shows them).
int openFilesNamed(const QString& prefix)
{
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t size = ::readlink(qPrintable(fds.filePath(fd)), target, sizeof target - 1);
        if (size > 0 && QFileInfo(QString::fromLocal8Bit(target, size)).fileName().startsWith(prefix))
            ++n;
    }
    return n;
}

}  // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private slots:
    // A long transaction that changes rows already stored, as a purchase's posting or an
    // import inside the caller's transaction does, stays in memory: the pages it changes are
    // kept to be undone, and past 64 KB SQLite made that a temporary file written one call a page.
    void longTransactionWritesNoTemporaryFile()
    {
        testsupport::TestStore store(Engine::SQLite);
        auto& db = store.banco();
        db.transaction([&] {
            store::PreparedQuery insert =
                db.prepare(QStringLiteral("insert into compra1 (numero,item,codigo,descricaonfe) values (1,?,?,?)"));
            for (int item = 1; item <= 3000; ++item)
                insert.run({item, item, QStringLiteral("DESCRICAO DO ITEM %1 DA NOTA").arg(item)});
        });
        Transaction outer(db);
        Transaction inner(db);
        store::PreparedQuery update =
            db.prepare(QStringLiteral("update compra1 set descricaonfe=?, codigo=? where numero=1 and item=?"));
        for (int item = 1; item <= 3000; ++item)
            update.run({QStringLiteral("OUTRA DESCRICAO %1").arg(item), item + 1, item});
        QCOMPARE(openFilesNamed(QStringLiteral("etilqs_")), 0);
        inner.commit();
        outer.commit();
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from compra1 where codigo=item+1")).toInt(), 3000);
    }

    void committedStays_data() { testsupport::addEngineRows(); }
    void committedStays()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        {
            Transaction guard(db);
            addForma(db, 1);
            guard.commit();
        }
        QCOMPARE(formas(db), QList<int>{1});
        // Another workstation sees it: it was committed, not merely left pending.
        auto other = store.openAgain();
        QCOMPARE(formas(other->banco()), QList<int>{1});
    }

    void exceptionRollsBack_data() { testsupport::addEngineRows(); }
    void exceptionRollsBack()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        try {
            Transaction guard(db);
            addForma(db, 1);
            db.exec(QStringLiteral("insert into tabela_que_nao_existe values (1)"));
            guard.commit();
            QFAIL("the failing statement did not throw");
        } catch (const store::StoreError&) {
        }
        QCOMPARE(formas(db), QList<int>{});
        // The connection takes a new transaction afterwards.
        db.transaction([&] { addForma(db, 2); });
        QCOMPARE(formas(db), QList<int>{2});
    }

    void nestedIsSavepoint_data() { testsupport::addEngineRows(); }
    void nestedIsSavepoint()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        {
            Transaction outer(db);
            addForma(db, 1);
            try {
                Transaction inner(db);
                addForma(db, 2);
                db.exec(QStringLiteral("insert into tabela_que_nao_existe values (1)"));
                inner.commit();
            } catch (const store::StoreError&) {
            }
            {
                Transaction kept(db);
                addForma(db, 3);
                kept.commit();
            }
            addForma(db, 4);
            outer.commit();
        }
        QCOMPARE(formas(db), QList<int>({1, 3, 4}));

        // A committed savepoint still goes when its outer transaction is rolled back.
        {
            Transaction outer(db);
            Transaction inner(db);
            addForma(db, 5);
            inner.commit();
        }
        QCOMPARE(formas(db), QList<int>({1, 3, 4}));
    }
};

QTEST_MAIN(TransactionTest)
#include "test_transaction.moc"
