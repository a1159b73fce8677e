#include "store/scripts/Scripts.h"
#include "store/sql/StoreError.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using store::Engine;

class ScriptsTest : public QObject {
    Q_OBJECT
private slots:
    void names()
    {
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(store::scriptCompra(42, at), QStringLiteral("compra_000000042_20260304050607089.txt"));
        QCOMPARE(store::scriptProduto(7, at), QStringLiteral("prod_000000007_20260304050607089.txt"));
        QCOMPARE(store::scriptBaixaCompra(42, at), QStringLiteral("baixa_compra_42_2026-03-04-05-06-07-089.txt"));
    }

    void allOrNothing_data()
    {
        testsupport::addEngineRows();
    }
    void allOrNothing()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        const QString temp = store.dm().tempFolder();
        const QString name = QStringLiteral("teste.txt");

        store::gravascript(temp, QStringLiteral("insert into formas (codigo,descricao) values (1,'DINHEIRO');"), name);
        store::gravascript(temp, QStringLiteral("update sistema set filial=9;"), name);
        store::gravascript(temp, QStringLiteral("insert into tabela_que_nao_existe values (1);"), name);
        QVERIFY(QFile::exists(QDir(temp).filePath(name)));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, store::executascript(store.banco(), temp, name));
        QVERIFY(!QFile::exists(QDir(temp).filePath(name)));
        QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 0);
        QCOMPARE(store.banco().scalar(QStringLiteral("select filial from sistema")).toInt(), 1);

        // The connection is usable afterwards and a sound script lands whole.
        store::gravascript(temp, QStringLiteral("insert into formas (codigo,descricao) values (1,'DINHEIRO');"), name);
        store::gravascript(temp, QStringLiteral("insert into formas (codigo,descricao) values (2,'PIX');"), name);
        store::executascript(store.banco(), temp, name);
        QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 2);
        QVERIFY(!QFile::exists(QDir(temp).filePath(name)));
    }

    // The guard runs first and must change exactly one row; otherwise nothing is kept and
    // the refusal is a StoreError like any other.
    void guardedRun_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<bool>("runs");
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine);
            QTest::addRow("%s one row", qPrintable(name)) << engine << QStringLiteral("update sistema set filial=5") << true;
            QTest::addRow("%s no row", qPrintable(name))
                << engine << QStringLiteral("update sistema set filial=5 where filial=9") << false;
            QTest::addRow("%s two rows", qPrintable(name))
                << engine << QStringLiteral("update formas set descricao='X'") << false;
        }
    }
    void guardedRun()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, guard);
        QFETCH(bool, runs);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        db.exec(QStringLiteral("insert into formas (codigo,descricao) values (1,'A'),(2,'B')"));
        const QStringList statements{QStringLiteral("insert into formas (codigo,descricao) values (3,'C');")};
        if (runs) {
            store::runStatements(db, statements, guard);
        } else {
            QVERIFY_THROWS_EXCEPTION(store::StateChanged, store::runStatements(db, statements, guard));
            QVERIFY_THROWS_EXCEPTION(store::StoreError, store::runStatements(db, statements, guard));
        }
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from formas")).toInt(), runs ? 3 : 2);
        QCOMPARE(db.scalar(QStringLiteral("select filial from sistema")).toInt(), runs ? 5 : 1);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from formas where descricao='X'")).toInt(), 0);
    }

    void missingScript()
    {
        testsupport::TestStore store(Engine::SQLite);
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 store::executascript(store.banco(), store.dm().tempFolder(), QStringLiteral("nada.txt")));
    }
};

QTEST_MAIN(ScriptsTest)
#include "test_scripts.moc"
