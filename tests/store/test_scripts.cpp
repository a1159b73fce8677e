#include "store/scripts/Scripts.h"
#include "store/sql/Assignments.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using store::Engine;
using store::sql::Statement;

namespace {

QList<Statement> statementsOf(const QStringList& texts)
{
    QList<Statement> out;
    for (const QString& t : texts)
        out << Statement{t};
    return out;
}

}  // namespace

class ScriptsTest : public QObject {
    Q_OBJECT
private slots:
    void names()
    {
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        QCOMPARE(store::purchaseScript(42, at), QStringLiteral("compra_000000042_20260304050607089.txt"));
        QCOMPARE(store::productScript(7, at), QStringLiteral("prod_000000007_20260304050607089.txt"));
        QCOMPARE(store::postingScript(42, at), QStringLiteral("baixa_compra_42_2026-03-04-05-06-07-089.txt"));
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
        // One statement the engine cannot prepare, one it refuses only when it runs.
        for (const char* failing : {"insert into tabela_que_nao_existe values (1);",
                                    "insert into formas (codigo,descricao) values (1,'REPETIDO');"}) {
            {
                store::ScriptFile script(temp, name);
                script.add({QStringLiteral("insert into formas (codigo,descricao) values (1,'DINHEIRO');")});
                script.add({QStringLiteral("update sistema set filial=9;")});
                script.add({QString::fromLatin1(failing)});
                QVERIFY(QFile::exists(QDir(temp).filePath(name)));
                QVERIFY_THROWS_EXCEPTION(store::StoreError, store::executascript(store.banco(), script));
                QVERIFY(!QFile::exists(QDir(temp).filePath(name)));
            }
            QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 0);
            QCOMPARE(store.banco().scalar(QStringLiteral("select filial from sistema")).toInt(), 1);
        }

        // The connection is usable afterwards and a sound script lands whole.
        store::ScriptFile script(temp, name);
        script.add({QStringLiteral("insert into formas (codigo,descricao) values (1,'DINHEIRO');")});
        script.add({QStringLiteral("insert into formas (codigo,descricao) values (2,'PIX');")});
        store::executascript(store.banco(), script);
        QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 2);
        QVERIFY(!QFile::exists(QDir(temp).filePath(name)));
    }

    // A taken name is never written into: the script gets a suffix and runs only its own lines.
    void exclusiveCreation_data()
    {
        testsupport::addEngineRows();
    }
    void exclusiveCreation()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        const QDir temp(store.dm().tempFolder());
        const QString name = store::postingScript(7, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)));
        QDir().mkpath(temp.path());
        const QByteArray foreign = "insert into formas (codigo,descricao) values (9,'ALHEIO');\n";
        QFile left(temp.filePath(name));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write(foreign);
        left.close();
        // A link leading nowhere takes its name too, and is not followed.
        const QString nowhere = QDir(store.workdir()).filePath(QStringLiteral("nenhum.txt"));
        const QString linked = QStringLiteral("baixa_compra_7_2026-03-04-05-06-07-089_2.txt");
        QVERIFY(QFile::link(nowhere, temp.filePath(linked)));

        store::ScriptFile first(temp.path(), name);
        store::ScriptFile second(temp.path(), name);
        QCOMPARE(first.name(), QStringLiteral("baixa_compra_7_2026-03-04-05-06-07-089_3.txt"));
        QCOMPARE(second.name(), QStringLiteral("baixa_compra_7_2026-03-04-05-06-07-089_4.txt"));
        first.add({QStringLiteral("insert into formas (codigo,descricao) values (1,'A');")});
        second.add({QStringLiteral("insert into formas (codigo,descricao) values (2,'B');")});
        store::executascript(store.banco(), second);
        QCOMPARE(store.banco().scalar(QStringLiteral("select codigo from formas")).toInt(), 2);
        store::executascript(store.banco(), first);
        QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 2);
        QVERIFY(!store.banco().exists(QStringLiteral("select codigo from formas where codigo=9")));
        QVERIFY(left.open(QIODevice::ReadOnly));
        QCOMPARE(left.readAll(), foreign);
        QCOMPARE(temp.entryList(QDir::Files | QDir::System), (QStringList{name, linked}));
        QVERIFY(!QFile::exists(nowhere));
    }

    // A script file that no longer holds exactly what was staged is refused, nothing run.
    void foreignContentRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QByteArray>("written");  // what the file holds when it is run; null: gone
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine);
            QTest::addRow("%s line appended", qPrintable(name))
                << engine << QByteArray("insert into formas (codigo,descricao) values (1,'A');\n"
                                        "insert into formas (codigo,descricao) values (2,'B');\n");
            QTest::addRow("%s emptied", qPrintable(name)) << engine << QByteArray("");
            QTest::addRow("%s removed", qPrintable(name)) << engine << QByteArray();
        }
    }
    void foreignContentRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QByteArray, written);
        testsupport::TestStore store(engine);
        const QDir temp(store.dm().tempFolder());
        store::ScriptFile script(temp.path(), QStringLiteral("teste.txt"));
        script.add({QStringLiteral("insert into formas (codigo,descricao) values (1,'A');")});
        script.close();
        QFile f(temp.filePath(script.name()));
        if (written.isNull()) {
            QVERIFY(f.remove());
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(written);
            f.close();
        }
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 store::executascript(store.banco(), script, {QStringLiteral("update sistema set filial=5")}));
        QCOMPARE(store.banco().scalar(QStringLiteral("select count(*) from formas")).toInt(), 0);
        QCOMPARE(store.banco().scalar(QStringLiteral("select filial from sistema")).toInt(), 1);
    }

    // A script abandoned before it ran leaves no file behind.
    void abandonedScriptRemoved()
    {
        testsupport::TestStore store(Engine::SQLite);
        const QDir temp(store.dm().tempFolder());
        {
            store::ScriptFile script(temp.path(), QStringLiteral("teste.txt"));
            script.add({QStringLiteral("update sistema set filial=5;")});
            QVERIFY(temp.exists(QStringLiteral("teste.txt")));
        }
        QVERIFY(!temp.exists(QStringLiteral("teste.txt")));
    }

    // The guard runs first and must change exactly one row; otherwise nothing is kept and
    // the refusal is a StoreError like any other.
    void guardedRun_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QStringList>("statements");
        const QStringList insert{QStringLiteral("insert into formas (codigo,descricao) values (3,'C');")};
        for (Engine engine : testsupport::engines()) {
            const QString name = testsupport::engineName(engine);
            QTest::addRow("%s one row", qPrintable(name))
                << engine << QStringLiteral("update sistema set filial=5") << true << insert;
            QTest::addRow("%s no row", qPrintable(name))
                << engine << QStringLiteral("update sistema set filial=5 where filial=9") << false << insert;
            QTest::addRow("%s two rows", qPrintable(name))
                << engine << QStringLiteral("update formas set descricao='X'") << false << insert;
            // The guard never commits alone.
            QTest::addRow("%s nothing with it", qPrintable(name))
                << engine << QStringLiteral("update sistema set filial=5") << false << QStringList{QStringLiteral(" ")};
        }
    }
    void guardedRun()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, guard);
        QFETCH(bool, runs);
        QFETCH(QStringList, statements);
        testsupport::TestStore store(engine);
        auto& db = store.banco();
        db.exec(QStringLiteral("insert into formas (codigo,descricao) values (1,'A'),(2,'B')"));
        const QList<Statement> run = statementsOf(statements);
        if (runs) {
            store::runStatements(db, run, {guard});
        } else if (statements.join(QString()).trimmed().isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(store::StoreError, store::runStatements(db, run, {guard}));
        } else {
            QVERIFY_THROWS_EXCEPTION(store::StateChanged, store::runStatements(db, run, {guard}));
            QVERIFY_THROWS_EXCEPTION(store::StoreError, store::runStatements(db, run, {guard}));
        }
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from formas")).toInt(), runs ? 3 : 2);
        QCOMPARE(db.scalar(QStringLiteral("select filial from sistema")).toInt(), runs ? 5 : 1);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from formas where descricao='X'")).toInt(), 0);
    }

    // A typed value goes from the builder to the engine as a value: the staged file shows it
    // as a quoted literal, and what is stored is what was typed.
    void typedValuesTravelIntact_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("literal");
        for (Engine engine : testsupport::engines()) {
            const QByteArray name = testsupport::engineName(engine).toLatin1();
            QTest::addRow("%s mark", name.constData()) << engine << "SUCO 100%1L" << "'SUCO 100%1L'";
            QTest::addRow("%s quote", name.constData()) << engine << "D'AGUA" << "'D''AGUA'";
            QTest::addRow("%s lone quote", name.constData()) << engine << "'" << "''''";
            QTest::addRow("%s 3M", name.constData()) << engine << "3M" << "'3M'";
            QTest::addRow("%s question", name.constData()) << engine << "?" << "'?'";
            QTest::addRow("%s all at once", name.constData()) << engine << "%2 3M ? 'X' %1" << "'%2 3M ? ''X'' %1'";
            QTest::addRow("%s line break", name.constData()) << engine << "A\nB?" << "'A'||chr(10)||'B?'";
        }
    }
    void typedValuesTravelIntact()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, typed);
        QFETCH(QString, literal);
        testsupport::TestStore store(engine);
        store::Database& db = store.banco();
        const QDir temp(store.dm().tempFolder());
        store::ScriptFile script(temp.path(), QStringLiteral("teste.txt"));
        script.add(store::sql::Insert(QStringLiteral("formas"))
                       .integer(QStringLiteral("codigo"), 1)
                       .text(QStringLiteral("descricao"), typed));
        script.add(store::sql::Update(QStringLiteral("formas"))
                       .integer(QStringLiteral("codigo"), 2)
                       .where(QStringLiteral("descricao=? and codigo=?"), {typed, 1}));
        script.close();
        QFile file(temp.filePath(script.name()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("insert into formas (codigo,descricao) values (1,") + literal + QStringLiteral(");\n")
                     + QStringLiteral("update formas set codigo=2 where descricao=") + literal
                     + QStringLiteral(" and codigo=1;\n"));
        file.close();
        store::executascript(db, script);
        const QList<QSqlRecord> rows = db.rows(QStringLiteral("select codigo,descricao from formas"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(0).toInt(), 2);
        QCOMPARE(rows.first().value(1).toString(), typed);
        QVERIFY(db.exists(QStringLiteral("select 1 from formas where descricao=?"), {typed}));
    }

    // A statement whose values do not match its marks is a fault of the program: refused
    // before anything runs, wherever it is handed.
    void wrongMarkCountRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        for (Engine engine : testsupport::engines()) {
            const QByteArray name = testsupport::engineName(engine).toLatin1();
            QTest::addRow("%s a value short", name.constData())
                << engine << "update formas set descricao=? where codigo=?" << QVariantList{QStringLiteral("A")};
            QTest::addRow("%s a mark in quotes is no mark", name.constData())
                << engine << "update formas set descricao='?' where codigo=1" << QVariantList{QStringLiteral("A")};
            QTest::addRow("%s no value", name.constData())
                << engine << "update formas set descricao=? where codigo=1" << QVariantList{};
        }
    }
    void wrongMarkCountRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        testsupport::TestStore store(engine);
        store::Database& db = store.banco();
        db.exec(QStringLiteral("insert into formas (codigo,descricao) values (1,'A')"));
        const Statement wrong{sql, values};
        QVERIFY_THROWS_EXCEPTION(store::StoreError, db.exec(wrong));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, store::sql::literalText(wrong));
        QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                 store::runStatements(db, {{QStringLiteral("update formas set codigo=2")}, wrong}));
        store::ScriptFile script(store.dm().tempFolder(), QStringLiteral("teste.txt"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, script.add(wrong));
        QCOMPARE(db.scalar(QStringLiteral("select codigo from formas")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("select descricao from formas")).toString(), QStringLiteral("A"));
    }
};

QTEST_MAIN(ScriptsTest)
#include "test_scripts.moc"
