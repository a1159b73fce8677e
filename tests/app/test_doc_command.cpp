#include <QProcess>
#include <QtTest>

class TestDocCommand : public QObject {
    Q_OBJECT

private slots:
    void run_data();
    void run();
};

void TestDocCommand::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    QTest::newRow("valid cnpj") << QStringList{"cnpj", "11222333000181"} << 0
                                << "valid\n11.222.333/0001-81\n";
    QTest::newRow("valid alphanumeric cnpj") << QStringList{"cnpj", "12ABC34501DE35"} << 0
                                             << "valid\n12.ABC.345/01DE-35\n";
    QTest::newRow("invalid cpf") << QStringList{"cpf", "11111111111"} << 1 << "invalid\n";
    QTest::newRow("valid ie") << QStringList{"ie", "P011004243002", "SP"} << 0
                              << "valid\nP-01100424.3/002\n";
    QTest::newRow("invalid ie") << QStringList{"ie", "110042490115", "SP"} << 1 << "invalid\n";
    QTest::newRow("valid cep") << QStringList{"cep", "01310100"} << 0 << "valid\n01310-100\n";
    QTest::newRow("invalid gtin") << QStringList{"gtin", "7891000100104"} << 1 << "invalid\n";
    QTest::newRow("ie without state") << QStringList{"ie", "110042490114"} << 2 << "";
    QTest::newRow("unknown type") << QStringList{"rg", "123"} << 2 << "";
    QTest::newRow("no value") << QStringList{"cpf"} << 2 << "";
}

void TestDocCommand::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QProcess cli;
    cli.start(QStringLiteral(TALVORA_CLI), QStringList{"doc"} + arguments);
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), output);
    if (exitCode == 2)
        QVERIFY(cli.readAllStandardError().contains("doc TYPE VALUE"));
}

QTEST_GUILESS_MAIN(TestDocCommand)
#include "test_doc_command.moc"
