#include "store/access/SignInDelay.h"
#include "store/schema/SchemaSetup.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/TestStore.h"

#include <QTest>

namespace {

void addMaria(store::Database& banco)
{
    banco.exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (7,'MARIA','MARIA','1')"));
    banco.exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (8,'BIA','BIA','2')"));
    banco.exec(QStringLiteral("insert into acessos (codigo,acesso) values (7,1300),(8,1300)"));
}

int storedFailures(store::Database& banco, const char* nome)
{
    return banco.scalar(QStringLiteral("select falhas from falhalogin where codenome=?"), {QString::fromLatin1(nome)})
        .toInt();
}

}  // namespace

using std::chrono::milliseconds;
using std::chrono::seconds;
using store::Engine;
using store::access::SignInDelay;

class SignInDelayTest : public QObject {
    Q_OBJECT
private slots:
    // A second from the first failure, doubling, never above thirty; each name on its own,
    // whatever its letter case; a right sign-in starts that name over.
    void waitsGrowPerName()
    {
        SignInDelay espera;
        QList<milliseconds> ana;
        for (int i = 0; i < 7; ++i)
            ana << espera.falhou(QStringLiteral("ANA"));
        QCOMPARE(ana, (QList<milliseconds>{seconds(1), seconds(2), seconds(4), seconds(8), seconds(16), seconds(30),
                                           seconds(30)}));
        QCOMPARE(espera.falhou(QStringLiteral("BIA")), seconds(1));
        QCOMPARE(espera.falhou(QStringLiteral("ana")), seconds(30));
        espera.entrou(QStringLiteral("Ana"));
        QCOMPARE(espera.falhou(QStringLiteral("ANA")), seconds(1));
        QCOMPARE(espera.falhou(QStringLiteral("BIA")), seconds(2));
    }

    // Only a refusal sleeps, and for the delay of its failures in a row; each try comes once
    // the last wait is over.
    void refusalsSleep_data() { testsupport::addEngineRows(); }
    void refusalsSleep()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addMaria(s.banco());
        qint64 agora = 1'800'000'000'000;
        SignInDelay espera(seconds(1), seconds(30), std::chrono::minutes(15), [&](store::Database&) { return agora; });
        QList<milliseconds> slept;
        const auto sleep = [&](milliseconds m) {
            slept << m;
            agora += m.count();
        };
        const auto tenta = [&](const char* senha) {
            return espera.checkSignIn(s.banco(), 1300, QStringLiteral("MARIA"), QString::fromLatin1(senha), sleep);
        };
        QVERIFY(!tenta("2"));
        QVERIFY(!tenta("3"));
        QCOMPARE(tenta("1")->codigo, 7);
        QVERIFY(!tenta("4"));
        QCOMPARE(slept, (QList<milliseconds>{seconds(1), seconds(2), seconds(1)}));
    }

    // Two workstations (two connections, each program with its own delay) share a name's
    // failures: while the name waits, even the right password is refused unchecked and
    // counts nothing; the count grows from either side; a right sign-in clears it; a
    // quarter of an hour clears it too; other names go on as they were.
    void sharedAcrossWorkstations_data() { testsupport::addEngineRows(); }
    void sharedAcrossWorkstations()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addMaria(s.banco());
        const auto other = s.openAgain();
        qint64 agora = 1'800'000'000'000;
        const auto clock = [&](store::Database&) { return agora; };
        SignInDelay a(seconds(1), seconds(30), std::chrono::minutes(15), clock);
        SignInDelay b(seconds(1), seconds(30), std::chrono::minutes(15), clock);
        milliseconds slept{-1};
        const auto sleep = [&](milliseconds m) { slept = m; };
        const auto onA = [&](const char* nome, const char* senha) {
            return a.checkSignIn(s.banco(), 1300, QString::fromLatin1(nome), QString::fromLatin1(senha), sleep);
        };
        const auto onB = [&](const char* nome, const char* senha) {
            return b.checkSignIn(other->banco(), 1300, QString::fromLatin1(nome), QString::fromLatin1(senha), sleep);
        };

        QVERIFY(!onA("MARIA", "x"));
        QCOMPARE(slept, seconds(1));
        agora += 400;
        QVERIFY(!onB("MARIA", "1"));  // right, but the name waits
        QCOMPARE(slept, milliseconds(600));
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 1);
        QCOMPARE(onB("BIA", "2")->codigo, 8);  // another name does not wait

        agora += 600;
        QVERIFY(!onB("maria", "y"));
        QCOMPARE(slept, seconds(2));
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 2);
        agora += 1999;
        QVERIFY(!onA("MARIA", "1"));
        QCOMPARE(slept, milliseconds(1));
        agora += 1;
        QCOMPARE(onA("MARIA", "1")->codigo, 7);
        QVERIFY(!other->banco().exists(QStringLiteral("select 1 from falhalogin where codenome='MARIA'")));

        // Failures a quarter of an hour old are forgotten: the count starts over.
        QVERIFY(!onA("MARIA", "x"));
        agora += 1000;
        QVERIFY(!onA("MARIA", "x"));
        QCOMPARE(slept, seconds(2));
        agora += 15 * 60 * 1000 + 1;
        QVERIFY(!onB("MARIA", "x"));
        QCOMPARE(slept, seconds(1));
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 1);
    }

    // A store made before the table gets it when opened; one where it cannot be made still
    // delays, counting in the program's memory.
    void olderStore()
    {
        testsupport::TestStore s(Engine::SQLite);
        addMaria(s.banco());
        s.banco().exec(QStringLiteral("drop table falhalogin"));
        s.banco().exec(QStringLiteral("delete from versao_esquema where passo>=7"));  // made before it
        SignInDelay espera;
        QList<milliseconds> slept;
        const auto sleep = [&](milliseconds m) { slept << m; };
        QVERIFY(!espera.checkSignIn(s.banco(), 1300, QStringLiteral("MARIA"), QStringLiteral("x"), sleep));
        QVERIFY(!espera.checkSignIn(s.banco(), 1300, QStringLiteral("MARIA"), QStringLiteral("x"), sleep));
        QCOMPARE(slept, (QList<milliseconds>{seconds(1), seconds(2)}));
        QCOMPARE(espera.checkSignIn(s.banco(), 1300, QStringLiteral("MARIA"), QStringLiteral("1"), sleep)->codigo, 7);

        QVERIFY(s.openAgain()->banco().hasTable(QStringLiteral("falhalogin")));
    }

    // Separate runs of the command line share the count; a run that comes while the name
    // waits is refused with the right password and counts nothing.
    void separateRuns_data() { testsupport::addEngineRows(); }
    void separateRuns()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addMaria(s.banco());
        const auto run = [&](const char* senha) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TALVORA_PW"), QString::fromLatin1(senha));
            return testsupport::runCli({QStringLiteral("--workdir"), s.workdir(), QStringLiteral("supplier"),
                                        QStringLiteral("find"), QStringLiteral("X"), QStringLiteral("--user"),
                                        QStringLiteral("maria")},
                                       env);
        };
        QCOMPARE(run("9").status, 1);
        QCOMPARE(run("8").status, 1);
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 2);

        // Three failures, the last just now by the store's clock: the name waits 4 s.
        const QString now = engine == Engine::PostgreSQL ? QStringLiteral("extract(epoch from clock_timestamp())*1000")
                                                         : QStringLiteral("(julianday('now')-2440587.5)*86400000.0");
        s.banco().exec(QStringLiteral("update falhalogin set falhas=3, ultima=%1").arg(now));
        const testsupport::CliRun refused = run("1");
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err.trimmed(), QString("Usuário não autorizado a realizar a operação !"));
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 3);
        QCOMPARE(run("1").status, 0);  // the wait is over
        QCOMPARE(storedFailures(s.banco(), "MARIA"), 0);
    }
};

QTEST_MAIN(SignInDelayTest)
#include "test_signin_delay.moc"
