#include "store/access/SignInDelay.h"
#include "store/sql/Database.h"
#include "support/TestStore.h"

#include <QTest>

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

    // Only a refusal sleeps, and for the delay of its failures in a row.
    void refusalsSleep_data() { testsupport::addEngineRows(); }
    void refusalsSleep()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (7,'MARIA','MARIA','1')"));
        s.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (7,1300)"));
        SignInDelay espera;
        QList<milliseconds> slept;
        const auto sleep = [&](milliseconds m) { slept << m; };
        const auto tenta = [&](const char* senha) {
            return espera.checkSignIn(s.banco(), 1300, QStringLiteral("MARIA"), QString::fromLatin1(senha), sleep);
        };
        QVERIFY(!tenta("2"));
        QVERIFY(!tenta("3"));
        QCOMPARE(tenta("1")->codigo, 7);
        QVERIFY(!tenta("4"));
        QCOMPARE(slept, (QList<milliseconds>{seconds(1), seconds(2), seconds(1)}));
    }
};

QTEST_MAIN(SignInDelayTest)
#include "test_signin_delay.moc"
