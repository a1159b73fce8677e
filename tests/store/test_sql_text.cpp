#include "store/sql/SqlText.h"
#include "store/sql/Statement.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

using store::Engine;
using namespace store::sql;

class SqlTextTest : public QObject {
    Q_OBJECT
private slots:
    void literal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("sql");
        QTest::newRow("plain") << QStringLiteral("ARROZ") << 0 << QStringLiteral("'ARROZ'");
        QTest::newRow("quotes doubled") << QStringLiteral("D'AGUA") << 0 << QStringLiteral("'D''AGUA'");
        QTest::newRow("empty is null") << QString() << 0 << QStringLiteral("null");
        QTest::newRow("cut to width") << QStringLiteral("ABCDEF") << 3 << QStringLiteral("'ABC'");
        QTest::newRow("line break") << QStringLiteral("A\nB") << 0 << QStringLiteral("'A'||chr(10)||'B'");
    }
    void literal()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, sql);
        QCOMPARE(store::sql::literal(text, width), sql);
    }

    void statements()
    {
        const QString insert = Insert(QStringLiteral("compra1"))
                                   .integer(QStringLiteral("numero"), 5)
                                   .text(QStringLiteral("similar"), QStringLiteral("A"))
                                   .number(QStringLiteral("custo"), 1.5)
                                   .flag(QStringLiteral("baixado"), false)
                                   .date(QStringLiteral("data_compra"), QDate(2026, 1, 31))
                                   .sql();
        QCOMPARE(insert, QStringLiteral("insert into compra1 (numero,\"similar\",custo,baixado,data_compra) "
                                        "values (5,'A',1.50000,false,'2026-01-31');"));
        const QString update = Update(QStringLiteral("compra")).text(QStringLiteral("documento"), QString()).where(
                                   QStringLiteral("numero=1")).sql();
        QCOMPARE(update, QStringLiteral("update compra set documento=null where numero=1;"));
    }

    // What goes in comes back: quotes, line breaks, accents; long texts cut to the column.
    void roundTrip_data()
    {
        testsupport::addEngineRows();
    }
    void roundTrip()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        const QString hostile = QStringLiteral("CAFÉ 'EXTRA'; drop table compra1; --\nLINHA 2 \\ %");
        const QString longText = QString(120, QLatin1Char('X'));
        auto& db = store.banco();
        db.exec(Insert(QStringLiteral("compra1"))
                    .integer(QStringLiteral("numero"), 1)
                    .integer(QStringLiteral("item"), 1)
                    .text(QStringLiteral("descricaonfe"), hostile)
                    .text(QStringLiteral("refnfe"), longText)
                    .text(QStringLiteral("ncm"), QString())
                    .sql());
        QSqlQuery q = db.exec(QStringLiteral("select descricaonfe, refnfe, ncm from compra1 where numero=1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), hostile);
        QCOMPARE(q.value(1).toString(), QString(20, QLatin1Char('X')));
        QVERIFY(q.value(2).isNull());
        QVERIFY(db.exists(QStringLiteral("select 1 from compra1 where ncm is null")));
    }
};

QTEST_MAIN(SqlTextTest)
#include "test_sql_text.moc"
