#include "store/services/ServiceSettings.h"
#include "store/session/Tdm.h"
#include "store/setup/NewStore.h"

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

QVariant codigoDoItem(const QString& workdir, int item)
{
    store::Tdm dm(workdir);
    return dm.banco().scalar(QStringLiteral("select codigo from compra1 where numero=1 and item=%1").arg(item));
}
}  // namespace

class AssociateCommandTest : public QObject {
    Q_OBJECT
private slots:
    void associateThenRegisterTheRest()
    {
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        store::services::servicesOff(dir.path());
        {
            store::Tdm dm(dir.path());
            dm.banco().exec(QStringLiteral("insert into compra (numero,codigo,status,tipo) values (1,1,'O',0)"));
            for (int item : {1, 2, 3})
                dm.banco().exec(QStringLiteral("insert into compra1 (numero,item,custo,custoreal,venda,refnfe,descricaonfe,"
                                               "barranfe) values (1,%1,10,10,0,'F%1','ITEM %1','SEM GTIN')")
                                    .arg(item));
            dm.banco().exec(QStringLiteral("insert into produtos (codigo,descricao,custo,venda,apagado) "
                                           "values (40,'PRODUTO',20,30,false)"));
        }
        const QString workdir = QStringLiteral("--workdir");
        const Run associated = cli({QStringLiteral("associate"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("40"), workdir, dir.path()});
        QCOMPARE(associated.status, 0);
        QCOMPARE(codigoDoItem(dir.path(), 2).toInt(), 40);

        const Run registered = cli({QStringLiteral("register-items"), QStringLiteral("1"), workdir, dir.path()});
        QCOMPARE(registered.status, 0);
        QCOMPARE(registered.out, QStringLiteral("2"));
        const QVariant first = codigoDoItem(dir.path(), 1);
        const QVariant third = codigoDoItem(dir.path(), 3);
        QVERIFY(!first.isNull() && !third.isNull());
        QVERIFY(first != third && first.toInt() != 40 && third.toInt() != 40);
        QCOMPARE(codigoDoItem(dir.path(), 2).toInt(), 40);
    }

    void refusals()
    {
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        QCOMPARE(cli({QStringLiteral("associate"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2"),
                      QStringLiteral("--workdir"), dir.path()})
                     .status,
                 2);
        const Run missing = cli({QStringLiteral("associate"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.contains(QStringLiteral("não encontrado")));
    }
};

QTEST_GUILESS_MAIN(AssociateCommandTest)
#include "test_associate_command.moc"
