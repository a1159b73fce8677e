#include "labels/LabelSettings.h"
#include "parties/queries/ConfNf.h"
#include "store/local/SettingsFile.h"
#include "store/helpers/SystemInfo.h"
#include "store/schema/SchemaVersion.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/CupsTestServer.h"
#include "support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A demo workstation whose every check can pass here: the private CUPS queue chosen for the
// labels and the test certificate configured.
struct Workstation {
    QTemporaryDir dir;
    testsupport::TestCertificates certificates;

    bool make(const QString& queue)
    {
        if (testsupport::runCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("init"), QStringLiteral("--demo")})
                .status != 0)
            return false;
        labels::ConfigEtiquetadora etq;
        etq.impressoraPorta = queue;
        labels::writeLabelSettings(dir.path(), etq);
        store::SettingsRecord r = parties::queries::defaultConfNf();
        r.insert(QStringLiteral("Certificado"), certificates.storeCertificate());
        store::SettingsFile(parties::queries::nfeSettingsFile(dir.path()), {}).write(r);
        return true;
    }
    QString path(const char* relative) const { return QDir(dir.path()).filePath(QLatin1String(relative)); }
};

QProcessEnvironment environment(const QString& password, const QString& cupsServer)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVORA_CERT_PW"), password);
    env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    return env;
}

}  // namespace

class DoctorCommandTest : public QObject {
    Q_OBJECT
private slots:
    void goodWorkstationPasses()
    {
        testsupport::CupsTestServer cups;
        if (!cups.running())
            QSKIP("no cupsd here");
        Workstation w;
        QVERIFY(w.make(QLatin1String(testsupport::CupsTestServer::queue)));
        const auto run = testsupport::runCli({QStringLiteral("--workdir"), w.dir.path(), QStringLiteral("doctor")},
                                             environment(testsupport::TestCertificates::password(), cups.serverAddress()));
        QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
        const QStringList checks{QStringLiteral("pasta de trabalho"), QStringLiteral("banco de dados"),
                                 QStringLiteral("pasta de dados"),    QStringLiteral("fontes"),
                                 QStringLiteral("impressoras"),       QStringLiteral("impressora de etiquetas"),
                                 QStringLiteral("certificado A1"),    QStringLiteral("relógio")};
        QCOMPARE(run.lines().size(), checks.size());
        for (qsizetype i = 0; i < checks.size(); ++i)
            QVERIFY2(run.lines().at(i).startsWith(QStringLiteral("ok    ") + checks.at(i) + QLatin1Char(':')),
                     qPrintable(run.lines().at(i)));
        QVERIFY(run.out.contains(QStringLiteral("esquema %1, o desta versão")
                                     .arg(store::schemaversion::programVersion(store::schema::sharedSteps()))));
        // The round trip leaves nothing behind in a local data folder.
        QCOMPARE(QDir(w.path("dados/logs")).entryList(QDir::Files), QStringList());
    }

    // Each fault shows as its own line, with what to do, and the exit status says it.
    void brokenWorkstationFails_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("line");
        QTest::newRow("no working folder") << "pasta" << "falha pasta de trabalho: ";
        QTest::newRow("newer store") << "newer" << "falha banco de dados: esquema 999, de uma versão mais nova";
        QTest::newRow("data folder without logs") << "logs" << "/dados/logs não existe: crie-a";
        QTest::newRow("data folder not writable") << "dados" << "falha pasta de dados: não foi possível gravar";
        QTest::newRow("wrong certificate password") << "senha" << "falha certificado A1: ";
        QTest::newRow("certificate missing") << "pfx" << "falha certificado A1: ";
        QTest::newRow("label queue missing") << "fila" << "falha impressora de etiquetas: a fila \"SUMIU\"";
    }
    void brokenWorkstationFails()
    {
        QFETCH(QString, fault);
        QFETCH(QString, line);
        testsupport::CupsTestServer cups;
        Workstation w;
        QVERIFY(w.make(fault == QLatin1String("fila") ? QStringLiteral("SUMIU")
                                                       : QLatin1String(testsupport::CupsTestServer::queue)));
        QString workdir = w.dir.path();
        QString password = testsupport::TestCertificates::password();
        if (fault == QLatin1String("pasta")) {
            workdir = w.path("dados");
        } else if (fault == QLatin1String("newer")) {
            auto banco = store::Database::openSqlite(w.path("dados/banco.db"), true);
            banco->exec(QStringLiteral("insert into versao_esquema (passo) values (999)"));
        } else if (fault == QLatin1String("logs")) {
            QVERIFY(QDir(w.path("dados/logs")).removeRecursively());
        } else if (fault == QLatin1String("dados")) {
            // A folder where the check's file should be: written by no one, root included.
            const QString name = QStringLiteral("dados/logs/verificacao-") + store::nomecomputador() + QStringLiteral(".txt");
            QVERIFY(QDir().mkpath(w.path(name.toUtf8().constData())));
        } else if (fault == QLatin1String("senha")) {
            password = QStringLiteral("errada");
        } else if (fault == QLatin1String("pfx")) {
            QVERIFY(QFile::remove(w.certificates.storeCertificate()));
        }
        const auto run = testsupport::runCli({QStringLiteral("--workdir"), workdir, QStringLiteral("doctor")},
                                             environment(password, cups.serverAddress()));
        QCOMPARE(run.status, 1);
        QVERIFY2(run.out.contains(line), qPrintable(run.out));
        for (const QString& l : run.lines())
            QVERIFY2(l.startsWith(QStringLiteral("ok    ")) || l.startsWith(QStringLiteral("falha ")), qPrintable(l));
        if (fault == QLatin1String("newer")) {  // looked at, not changed
            auto banco = store::Database::openSqlite(w.path("dados/banco.db"), true);
            QCOMPARE(store::schemaversion::recorded(*banco), 999);
        }
    }

    void versionIsPrinted()
    {
        const auto run = testsupport::runCli({QStringLiteral("--version")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("talvora-cli " TALVORA_VERSION));
    }
};

QTEST_GUILESS_MAIN(DoctorCommandTest)
#include "test_doctor_command.moc"
