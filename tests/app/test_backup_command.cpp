// talvora-cli backup and restore, on a store in use, on both engines.
#include "store/helpers/SearchPattern.h"
#include "catalogue/search/TextCondition.h"
#include "store/backup/StoreBackup.h"
#include "support/CliRun.h"
#include "support/InvoiceBuilder.h"
#include "support/RunningRelay.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using store::Engine;
using testsupport::CliRun;
using testsupport::TestStore;

namespace {

CliRun cli(const QString& command, const QString& argument, const TestStore& s)
{
    return testsupport::runCli({command, argument, QStringLiteral("--workdir"), s.workdir()});
}

QByteArray sample()
{
    QFile f(QStringLiteral(TALVORA_FIXTURES "/nfe/nfephp-org__sped-da__mod55-nfe.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<int> foundByWord(store::Database& banco, const QString& typed)
{
    const catalogue::Condition c = catalogue::boundTextsearch(store::searchPattern(typed), banco.engine(), true);
    QList<int> codes;
    for (const QSqlRecord& r : banco.rows(QStringLiteral("select codigo from produtos where ") + c.sql, c.valores))
        codes << r.value(0).toInt();
    return codes;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    const QDir base(folder);
    for (const QString& f : base.entryList(QDir::Files))
        files << f;
    for (const QString& d : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& f : filesBelow(base.filePath(d)))
            files << d + QLatin1Char('/') + f;
    return files;
}

// A store ready to import as a workstation does: on a server, through a relay.
struct Workstation {
    TestStore store;
    testsupport::RunningRelay relay;

    explicit Workstation(Engine engine) : store(engine), relay(store.dm().pastadados())
    {
        if (store.dm().isRemote())
            testsupport::useRelay(store, relay.port);
    }
};

}  // namespace

class BackupCommandTest : public QObject {
    Q_OBJECT
private slots:
    // A store in use is copied whole; a new store takes the copy back and goes on working:
    // it finds a product by a word (the word index came back too) and imports.
    void backupThenRestore_data() { testsupport::addEngineRows(); }
    void backupThenRestore()
    {
        QFETCH(Engine, engine);
        Workstation from(engine);
        auto& s = from.store;
        s.banco().exec(QStringLiteral("insert into produtos (codigo,produto,descricao,apagado) values "
                                      "(7,'PARAFUSO SEXTAVADO INOX','PARAFUSO SEXTAVADO INOX',false)"));
        const QString nfe = testsupport::writeFile(s.workdir(), QStringLiteral("nota.xml"), sample());
        QCOMPARE(cli(QStringLiteral("import"), nfe, s).status, 0);
        testsupport::writeFile(QDir(s.dm().pastadados()).filePath(QStringLiteral("compras")),
                               QStringLiteral("compra_obs_1.txt"), "nota da compra");
        const QStringList kept = filesBelow(s.dm().pastadados());

        QTemporaryDir out;
        const QString destino = out.filePath(QStringLiteral("copia"));
        const CliRun made = cli(QStringLiteral("backup"), destino, s);
        QVERIFY2(made.status == 0, qPrintable(made.err));
        QVERIFY(QFileInfo(QDir(destino).filePath(store::arquivoManifesto)).isFile());
        const QString banco = engine == Engine::SQLite ? QStringLiteral("banco.db") : QStringLiteral("banco.dump");
        QVERIFY(QFileInfo(QDir(destino).filePath(banco)).size() > 0);
        // Every file of the data folder but the live database.
        QStringList expected = kept;
        expected.removeIf([](const QString& f) { return f.startsWith(QLatin1String("banco.db")); });
        QCOMPARE(filesBelow(QDir(destino).filePath(QStringLiteral("dados"))), expected);
        QVERIFY(expected.contains(QStringLiteral("compras/compra_obs_1.txt")));
        QVERIFY(expected.filter(QStringLiteral("xml/compras/")).size() == 1);

        // A destination in use is refused and left as it was.
        const QStringList backupFiles = filesBelow(destino);
        const CliRun again = cli(QStringLiteral("backup"), destino, s);
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(QStringLiteral("não é uma pasta vazia")), qPrintable(again.err));
        QCOMPARE(filesBelow(destino), backupFiles);

        Workstation to(engine);
        const CliRun restored = cli(QStringLiteral("restore"), destino, to.store);
        QVERIFY2(restored.status == 0, qPrintable(restored.err));
        auto dm = to.store.openAgain();
        QCOMPARE(dm->banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 1);
        QCOMPARE(foundByWord(dm->banco(), QStringLiteral("SEXTAV")), QList<int>{7});
        QCOMPARE(QDir(dm->xmlFolder()).entryList(QDir::Files), QDir(s.dm().xmlFolder()).entryList(QDir::Files));
        QVERIFY(QFileInfo::exists(QDir(dm->pastadados()).filePath(QStringLiteral("compras/compra_obs_1.txt"))));
        const QString other = testsupport::writeFile(to.store.workdir(), QStringLiteral("outra.xml"), testsupport::Invoice().xml());
        const CliRun imported = cli(QStringLiteral("import"), other, to.store);
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QCOMPARE(dm->banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 2);

        // A store with purchases is never overwritten.
        const CliRun overwrite = cli(QStringLiteral("restore"), destino, to.store);
        QCOMPARE(overwrite.status, 1);
        QVERIFY2(overwrite.err.contains(QStringLiteral("já tem compras")), qPrintable(overwrite.err));
        QCOMPARE(dm->banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 2);
    }

    // What is not a whole backup is refused, and the store is left as it was.
    void notABackup()
    {
        TestStore s(Engine::SQLite);
        QTemporaryDir dir;
        testsupport::writeFile(dir.path(), QStringLiteral("banco.db"), "não é um banco");
        const CliRun r = cli(QStringLiteral("restore"), dir.path(), s);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(store::arquivoManifesto), qPrintable(r.err));
        testsupport::writeFile(dir.path(), store::arquivoManifesto, "[backup]\nmotor=sqlite\n");
        const CliRun damaged = cli(QStringLiteral("restore"), dir.path(), s);
        QCOMPARE(damaged.status, 1);
        QVERIFY(!damaged.err.trimmed().isEmpty());
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from sistema")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(BackupCommandTest)
#include "test_backup_command.moc"
