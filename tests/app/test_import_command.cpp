#include "store/services/ServiceSettings.h"
#include "store/session/Tdm.h"
#include "store/setup/NewStore.h"
#include "support/InvoiceBuilder.h"

#include <QProcess>
#include <QTemporaryDir>
#include "support/CliRun.h"

#include <QTest>

namespace {
using Run = testsupport::CliRun;
Run cli(const QStringList& args)
{
    return testsupport::runCli(args);
}
}  // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT
private slots:
    void importAndRefuse()
    {
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        store::services::servicesOff(dir.path());
        const QString file = testsupport::writeFile(dir.path(), QStringLiteral("nota.xml"), testsupport::Invoice().xml());
        const Run first = cli({QStringLiteral("import"), file, QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(first.status, 0);
        QCOMPARE(first.lines().last(), QStringLiteral("1"));

        const Run again = cli({QStringLiteral("import"), file, QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(again.status, 1);
        QVERIFY(again.out.isEmpty());
        QVERIFY(again.err.contains(QStringLiteral("A nota selecionada já foi lançada no sistema !")));

        const Run missing = cli({QStringLiteral("import"), QStringLiteral("nada.xml"), QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.contains(QStringLiteral("Arquivo XML solicitado não encontrado !")));
        store::Tdm dm(dir.path());
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 1);
    }

    // Questions are answered by the flags, "no" without them and without a terminal;
    // the automatic registration follows the store's setting.
    void answersAndRegistration_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("reactivated");
        QTest::newRow("no terminal") << QString() << false;
        QTest::newRow("--no") << QStringLiteral("--no") << false;
        QTest::newRow("--yes") << QStringLiteral("--yes") << true;
    }
    void answersAndRegistration()
    {
        QFETCH(QString, flag);
        QFETCH(bool, reactivated);
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        store::services::servicesOff(dir.path());
        {
            store::Tdm dm(dir.path());
            dm.banco().exec(QStringLiteral("insert into produtos (codigo,barra,ref,apagado) values "
                                           "(1,'7891000315507','R1',true)"));
            dm.banco().exec(QStringLiteral("update confignf set COMPRA_Cadastrar_Automatico=true"));
            dm.banco().exec(QStringLiteral("update sistema set PROD_Numero_sequencial=1"));
        }
        testsupport::Invoice inv;
        inv.items.first().cEAN = QStringLiteral("7891000315507");
        testsupport::InvoiceItem other;
        other.cProd = QStringLiteral("NOVO");
        inv.items << other;
        QStringList args{QStringLiteral("import"), testsupport::writeFile(dir.path(), QStringLiteral("a.xml"), inv.xml()),
                         QStringLiteral("--workdir"), dir.path()};
        if (!flag.isEmpty())
            args << flag;
        QCOMPARE(cli(args).status, 0);

        store::Tdm dm(dir.path());
        QCOMPARE(!dm.banco().scalar(QStringLiteral("select apagado from produtos where codigo=1")).toBool(), reactivated);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select codigo from compra1 where item=1")).toInt() == 1, reactivated);
        // Every item ends with a product: the ones left over were registered.
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from compra1 where codigo is null")).toInt(), 0);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from produtos")).toInt(), reactivated ? 2 : 3);
    }
};

QTEST_MAIN(ImportCommandTest)
#include "test_import_command.moc"
