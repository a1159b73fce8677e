#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"
#include "support/TestStore.h"

#include <QTest>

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

}  // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private slots:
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
