#include "store/services/ServiceSettings.h"
#include "support/CliRun.h"
#include "support/TestStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Run = testsupport::CliRun;

Run settings(const QString& workdir, const QStringList& changes = {})
{
    return testsupport::runCli(QStringList{QStringLiteral("settings"), QStringLiteral("--workdir"), workdir} + changes);
}
}  // namespace

class SettingsCommandTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheWorkstation_data() { testsupport::addEngineRows(); }
    void readsTheWorkstation()
    {
        QFETCH(store::Engine, engine);
        testsupport::TestStore s(engine);
        const Run r = settings(s.workdir());
        QCOMPARE(r.status, 0);
        const QStringList lines = r.lines();
        const QString local = engine == store::Engine::SQLite ? QStringLiteral("true") : QStringLiteral("false");
        for (const QString& line : {QStringLiteral("path.local=") + local, QStringLiteral("path.pw="),
                                    QStringLiteral("configs.COMPRAS=true"), QStringLiteral("servicos.site="),
                                    QStringLiteral("servicos.porta_relay=12003")})
            QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" in\n") + r.out));
        QVERIFY(lines.contains(QStringLiteral("path.banco=") + s.dm().path().banco));
    }

    void changesThem_data() { testsupport::addEngineRows(); }
    void changesThem()
    {
        QFETCH(store::Engine, engine);
        testsupport::TestStore s(engine);
        const Run r = settings(s.workdir(), {QStringLiteral("path.pw=segredo"), QStringLiteral("path.HOSTSERVER=servidor"),
                                             QStringLiteral("configs.compras=false"),
                                             QStringLiteral("servicos.porta_relay=12010"),
                                             QStringLiteral("servicos.site=www.exemplo.com.br")});
        QCOMPARE(r.status, 0);
        // Only what changed is echoed, and the password never.
        QCOMPARE(r.lines(), (QStringList{QStringLiteral("path.hostserver=servidor"), QStringLiteral("path.pw=********"),
                                         QStringLiteral("configs.COMPRAS=false"),
                                         QStringLiteral("servicos.site=www.exemplo.com.br"),
                                         QStringLiteral("servicos.porta_relay=12010")}));
        s.dm().reloadPath();
        QCOMPARE(s.dm().path().pw, QStringLiteral("segredo"));
        QCOMPARE(s.dm().path().hostserver, QStringLiteral("servidor"));
        QVERIFY(!s.dm().dblocal().exists(QStringLiteral("select 1 from configs where programa='COMPRAS' and senha")));
        const auto services = store::services::ServiceSettings::read(s.workdir());
        QCOMPARE(services.portaRelay, quint16(12010));
        QCOMPARE(services.site, QStringLiteral("www.exemplo.com.br"));
        QCOMPARE(services.upload, QString());
        QVERIFY(settings(s.workdir()).lines().contains(QStringLiteral("configs.COMPRAS=false")));
    }

    void refusesUnknownKeysAndBadValues_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown path column") << QStringList{QStringLiteral("path.nada=1")} << "desconhecida: path.nada";
        QTest::newRow("unknown file") << QStringList{QStringLiteral("loja.x=1")} << "desconhecida: loja.x";
        QTest::newRow("unknown service") << QStringList{QStringLiteral("servicos.outro=x")} << "desconhecida";
        QTest::newRow("no value") << QStringList{QStringLiteral("path.local")} << "CHAVE=VALOR";
        QTest::newRow("boolean") << QStringList{QStringLiteral("path.local=talvez")} << "true ou false";
        QTest::newRow("program") << QStringList{QStringLiteral("configs.COMPRAS=sim")} << "true ou false";
        QTest::newRow("database port") << QStringList{QStringLiteral("path.portabanco=99999")} << "porta";
        QTest::newRow("too long") << QStringList{QStringLiteral("path.hostserver=") + QString(31, QLatin1Char('h'))}
                                  << "30 caracteres";
        QTest::newRow("relay port") << QStringList{QStringLiteral("servicos.porta_relay=0")} << "porta";
        QTest::newRow("key letters") << QStringList{QStringLiteral("servicos.chave=AB1")} << "cinco letras";
        QTest::newRow("one bad among good")
            << QStringList{QStringLiteral("servicos.porta_relay=12010"), QStringLiteral("path.pw=x"),
                           QStringLiteral("configs.COMPRAS=false"), QStringLiteral("path.preview=2")}
            << "true ou false";
    }
    void refusesUnknownKeysAndBadValues()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, reason);
        testsupport::TestStore s(store::Engine::SQLite);
        s.dm().dblocal().exec(QStringLiteral("update path set pw='antes'"));
        const QString before = settings(s.workdir()).out;
        const Run r = settings(s.workdir(), changes);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QCOMPARE(settings(s.workdir()).out, before);
        s.dm().reloadPath();
        QCOMPARE(s.dm().path().pw, QStringLiteral("antes"));
    }

    void refusesAFolderWithoutStore()
    {
        QTemporaryDir dir;
        const Run r = settings(dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("não é uma pasta de trabalho")));
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

QTEST_MAIN(SettingsCommandTest)
#include "test_settings_command.moc"
