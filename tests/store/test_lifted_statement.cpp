#include "store/scripts/LiftedStatement.h"

#include <QTest>

Q_DECLARE_METATYPE(QVariantList)

// Script statements read back into a text with parameters and their values; anything
// not read for sure is left to run as it stands.
class LiftedStatementTest : public QObject {
    Q_OBJECT
private slots:
    void lifted_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("insert") << "insert into compra1 (numero,item,ref1,custo,data,pago) values (12,3,'A''B',-10.50000,'2026-01-05',false);"
                                << "insert into compra1 (numero,item,ref1,custo,data,pago) values (?,?,?,-?,?,false);"
                                << QVariantList{12LL, 3LL, QStringLiteral("A'B"), 10.5, QStringLiteral("2026-01-05")};
        QTest::newRow("line breaks in a text") << "update produtos set obs='a'||chr(10)||'b' where codigo=7;"
                                              << "update produtos set obs=?||chr(?)||? where codigo=?;"
                                              << QVariantList{QStringLiteral("a"), 10LL, QStringLiteral("b"), 7LL};
        QTest::newRow("names with digits, quoted names") << "update produtos set ref4=null,\"similar\"='9' where codigo=1;"
                                                        << "update produtos set ref4=null,\"similar\"=? where codigo=?;"
                                                        << QVariantList{QStringLiteral("9"), 1LL};
        QTest::newRow("nothing to lift") << "delete from compra2;" << "delete from compra2;" << QVariantList{};
    }
    void lifted()
    {
        QFETCH(QString, statement);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const auto l = store::liftLiterals(statement);
        QVERIFY(l.has_value());
        QCOMPARE(l->sql, sql);
        QCOMPARE(l->values, values);
    }

    void leftAsTheyStand_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("unterminated text") << "insert into t (a) values ('abc);";
        QTest::newRow("exponent") << "insert into t (a) values (1e5);";
        QTest::newRow("comment") << "delete from t -- 5";
        QTest::newRow("two points") << "insert into t (a) values (1.2.3);";
        QTest::newRow("too large a whole number") << "insert into t (a) values (99999999999999999999);";
    }
    void leftAsTheyStand()
    {
        QFETCH(QString, statement);
        QVERIFY(!store::liftLiterals(statement).has_value());
    }
};

QTEST_GUILESS_MAIN(LiftedStatementTest)
#include "test_lifted_statement.moc"
