#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QFile>
#include <QTest>

using store::Engine;
using testsupport::CliRun;
using testsupport::TestStore;

namespace {

CliRun product(TestStore& s, const QStringList& args)
{
    return testsupport::runCli(QStringList{QStringLiteral("product")} + args + QStringList{"--workdir", s.workdir()});
}

// A server store keeps its notes behind the file relay.
std::unique_ptr<testsupport::RunningRelay> relayFor(TestStore& s)
{
    if (!s.dm().isRemote())
        return nullptr;
    auto relay = std::make_unique<testsupport::RunningRelay>(s.dm().pastadados());
    testsupport::useRelay(s, relay->port);
    return relay;
}

QString value(const CliRun& shown, const QString& campo)
{
    for (const QString& line : shown.lines())
        if (line.startsWith(campo + QLatin1Char('=')))
            return line.mid(campo.size() + 1);
    return QStringLiteral("<absent>");
}

}  // namespace

class ProductCommandTest : public QObject {
    Q_OBJECT
private slots:
    void saveAndShow_data() { testsupport::addEngineRows(); }
    void saveAndShow()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const auto relay = relayFor(s);
        CliRun r = product(s, {"save", "descricao=Café D'Ouro", "custo=10.5", "venda=15,75", "un=PC", "obs=moído fino"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QString codigo = r.out;
        QVERIFY(codigo.toInt() > 0);

        r = product(s, {"show", codigo});
        QCOMPARE(r.status, 0);
        QCOMPARE(value(r, "descricao"), QStringLiteral("Cafe D Ouro"));
        QCOMPARE(value(r, "custo"), QStringLiteral("10.5"));
        QCOMPARE(value(r, "venda"), QStringLiteral("15.75"));
        QCOMPARE(value(r, "un"), QStringLiteral("PC"));
        QCOMPARE(value(r, "apagado"), QStringLiteral("false"));
        QCOMPARE(value(r, "codigo_grupo"), QString());

        // A change keeps what it does not name, the notes included.
        r = product(s, {"save", codigo, "venda=16"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, codigo);
        r = product(s, {"show", codigo});
        QCOMPARE(value(r, "venda"), QStringLiteral("16"));
        QCOMPARE(value(r, "custo"), QStringLiteral("10.5"));
        QCOMPARE(value(r, "un"), QStringLiteral("PC"));
        // The notes are found by their words; only a to z change case before accents go.
        QVERIFY(value(r, "produto").contains(QStringLiteral("MOiDO FINO")));
    }

    void refusals_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            QTest::newRow(qPrintable(n + " no number")) << e << QStringList{"save", "5", "custo=dez"} << "custo";
            QTest::newRow(qPrintable(n + " unknown field")) << e << QStringList{"save", "5", "cor=azul"} << "cor";
            QTest::newRow(qPrintable(n + " stock")) << e << QStringList{"save", "5", "qtde=3"} << "qtde";
            QTest::newRow(qPrintable(n + " no product")) << e << QStringList{"save", "77", "venda=1"} << "77";
            QTest::newRow(qPrintable(n + " show none")) << e << QStringList{"show", "77"} << "77";
            // Nothing is cut to its column or cleaned silently, and no cost goes below zero.
            QTest::newRow(qPrintable(n + " description too long"))
                << e << QStringList{"save", "5", "descricao=" + QString(61, QLatin1Char('D'))} << "descricao";
            QTest::newRow(qPrintable(n + " unit too long")) << e << QStringList{"save", "5", "un=ABCDEFG"} << "un";
            QTest::newRow(qPrintable(n + " negative cost")) << e << QStringList{"save", "5", "custo=-5"} << "custo";
            QTest::newRow(qPrintable(n + " terminal escape"))
                << e << QStringList{"save", "5", QStringLiteral("descricao=PREGO \x1b[31mX")} << "descricao";
            QTest::newRow(qPrintable(n + " bell in the notes"))
                << e << QStringList{"save", "5", QStringLiteral("obs=NOTA\x07")} << "obs";
        }
    }
    void refusals()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        TestStore s(engine);
        s.banco().exec(QStringLiteral(
            "insert into produtos (codigo,descricao,custo,venda,qtde,apagado) values (5,'PREGO',1,2,5,false)"));
        const QString before = product(s, {"show", "5"}).out;
        const CliRun r = product(s, args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QCOMPARE(product(s, {"show", "5"}).out, before);
    }

    // A change names some fields; every number it does not name stays to its last decimal,
    // by a save with a code and by an import line with one alike.
    void untouchedNumbersStay_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("byImport");
        for (Engine e : testsupport::engines()) {
            QTest::newRow(qPrintable(testsupport::engineName(e) + " save")) << e << false;
            QTest::newRow(qPrintable(testsupport::engineName(e) + " import")) << e << true;
        }
    }
    void untouchedNumbersStay()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, byImport);
        TestStore s(engine);
        const auto relay = relayFor(s);
        CliRun r = product(s, {"save", "descricao=X", "custo=0.035", "venda=0.125", "pis=12,34567", "cofins=1.6549"});
        QCOMPARE(r.status, 0);
        const QString codigo = r.out;
        if (byImport) {
            const QString csv = s.workdir() + QStringLiteral("/produtos.csv");
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("codigo;descricao;comissao\n%1;Y;2\n").arg(codigo).toUtf8());
            f.close();
            r = product(s, {"import", csv});
        } else {
            r = product(s, {"save", codigo, "descricao=Y", "comissao=2"});
        }
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        r = product(s, {"show", codigo});
        QCOMPARE(value(r, "descricao"), QStringLiteral("Y"));
        QCOMPARE(value(r, "comissao"), QStringLiteral("2"));
        QCOMPARE(value(r, "custo"), QStringLiteral("0.035"));
        QCOMPARE(value(r, "venda"), QStringLiteral("0.125"));
        QCOMPARE(value(r, "pis"), QStringLiteral("12.34567"));
        QCOMPARE(value(r, "cofins"), QStringLiteral("1.6549"));
        // A value named is stored as given, even one a rounding of the stored value would show.
        QCOMPARE(product(s, {"save", codigo, "custo=0.04"}).status, 0);
        QCOMPARE(value(product(s, {"show", codigo}), "custo"), QStringLiteral("0.04"));
    }

    void importsACsvFile_data() { testsupport::addEngineRows(); }
    void importsACsvFile()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const auto relay = relayFor(s);
        s.banco().exec(QStringLiteral(
            "insert into produtos (codigo,descricao,custo,venda,qtde,apagado) values (5,'PREGO',1,2,5,false)"));
        const QString csv = s.workdir() + QStringLiteral("/produtos.csv");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("codigo;descricao;venda;barra\n"
                ";\"ARROZ; TIPO 1\";\"25,90\";7891000315507\n"
                "5;PREGO 2;3,5;\n"
                ";FEIJAO;caro;\n");
        f.close();
        const CliRun r = product(s, {"import", csv});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QStringLiteral("2 produto(s) gravado(s), 1 linha(s) com erro"));
        QVERIFY2(r.err.startsWith(QStringLiteral("Linha 4:")) && r.err.contains(QStringLiteral("venda")), qPrintable(r.err));
        QCOMPARE(s.banco().scalar(QStringLiteral("select venda from produtos where descricao='ARROZ; TIPO 1'")).toDouble(),
                 25.9);
        QCOMPARE(s.banco().scalar(QStringLiteral("select descricao from produtos where codigo=5")).toString(),
                 QStringLiteral("PREGO 2"));
        QVERIFY(!s.banco().exists(QStringLiteral("select 1 from produtos where descricao='FEIJAO'")));
    }
};

QTEST_GUILESS_MAIN(ProductCommandTest)
#include "test_product_command.moc"
