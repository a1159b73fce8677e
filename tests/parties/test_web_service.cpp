/*
 * Tests the web-service calls consultapart, cadastrapart, consultaprod and consultacep, plus
 * ServiceDirectory, against a local HttpTestServer that records each request and returns canned
 * answers. Each call builds its request text with a fresh key, form-encodes it and POSTs it. The
 * tests read the key back with lertag and rebuild the expected text with the requests functions,
 * so the comparison holds whatever key was drawn. Answers are parsed tag by tag into
 * TCadastro_cliente, TCadastro_prod or TEndereco. A FALHA status, an HTTP error or a refused or
 * silent connection gives empty results or 99999. ServiceDirectory works asynchronously, signals
 * respondeu and falls back to its default host when the lookup fails.
 */
#include "parties/services/Requests.h"
#include "parties/services/ServiceDirectory.h"
#include "parties/services/WebService.h"
#include "store/net/FormBody.h"
#include "store/net/Tags.h"
#include "support/HttpTestServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace parties::services;
using namespace store::net;
using testsupport::HttpTestServer;

namespace {

// A WebService on the loopback address at the given port, with ABCDE as its key text.
WebService at(quint16 port)
{
    return WebService{QStringLiteral("127.0.0.1"), port, QStringLiteral("ABCDE")};
}

// The request text the server received, read back from the form body.
QString received(const HttpTestServer& server, int index = 0)
{
    return decodeForm(server.requests().at(index).body);
}

// The name holds UTF-8 bytes and an &amp; entity, and both must come out decoded in the parsed
// nome.
const QByteArray partAnswer =
    "<tvx><resp><status>OK</status><codigo>321</codigo><cnpj>12345678000195</cnpj>"
    "<xNome>Padaria S\xc3\xa3o Jo\xc3\xa3o &amp; Filhos</xNome><xFant>Padaria</xFant><xLgr>Rua das Flores</xLgr>"
    "<nro>100</nro><xCpl>Loja 2</xCpl><xBairro>Centro</xBairro><xMun>Campinas</xMun><UF>SP</UF>"
    "<CEP>13010000</CEP><fone>1933334444</fone><IE>110042490114</IE></resp></tvx>";

}  // namespace

class TestWebService : public QObject {
    Q_OBJECT

private slots:
    void partyLookupSendsItsTextAndReadsTheAnswer()
    {
        HttpTestServer server;
        server.answer(partAnswer);
        const TCadastro_cliente c = consultapart(at(server.port()), QStringLiteral("12345678000195"));

        QCOMPARE(server.requests().size(), 1);
        const HttpTestServer::Request& r = server.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/"));
        // The Accept, User-Agent and Content-Type headers are fixed strings, pinned here exactly.
        QCOMPARE(r.headers.value("accept"), QByteArray("text/html, */*"));
        QCOMPARE(r.headers.value("user-agent"),
                 QByteArray("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));

        // The key is fresh each time: check its make-up, then the whole text around it.
        const QString text = received(server);
        const QString key = lertag(QStringLiteral("chave"), text);
        const QByteArray plain = QByteArray::fromBase64(key.toLatin1());
        // 22 plain bytes encode in base64 to 8 groups of 4, that is 32 characters, and 22 mod 3 =
        // 1 leaves two = signs of padding. Bytes 9 to 13 are the key text ABCDE, bytes 14 to 21
        // are today's date as yyyyddMM, and the first 9 bytes are not checked.
        QCOMPARE(key.size(), 32);
        QCOMPARE(plain.size(), 22);
        QCOMPARE(plain.mid(9, 5), QByteArray("ABCDE"));
        QCOMPARE(plain.mid(14), QDate::currentDate().toString(QStringLiteral("yyyyddMM")).toLatin1());
        // With the key read back, requests::part must reproduce the whole request text.
        QCOMPARE(text, requests::part(key, QStringLiteral("12345678000195")));
        QCOMPARE(r.body, encodeForm(text));
        // The key's padding puts "=" in every web-service text: the rest goes percent-encoded.
        QVERIFY(r.body.startsWith("<tvx><req><chave>" + key.toLatin1().left(key.indexOf(QLatin1Char('=')) + 1) + "%3D"));

        QCOMPARE(c.codigo, 321);
        QCOMPARE(c.cnpj, QStringLiteral("12345678000195"));
        QCOMPARE(c.nome, QStringLiteral("Padaria São João & Filhos"));
        QCOMPARE(c.fantasia, QStringLiteral("Padaria"));
        QCOMPARE(c.endereco, QStringLiteral("Rua das Flores"));
        QCOMPARE(c.numero, QStringLiteral("100"));
        QCOMPARE(c.complemento, QStringLiteral("Loja 2"));
        QCOMPARE(c.bairro, QStringLiteral("Centro"));
        QCOMPARE(c.cidade, QStringLiteral("Campinas"));
        QCOMPARE(c.uf, QStringLiteral("SP"));
        QCOMPARE(c.cep, QStringLiteral("13010000"));
        QCOMPARE(c.fone, QStringLiteral("1933334444"));
        // The IE arrives as 12 plain digits and comes back grouped, because the answer's UF is SP.
        QCOMPARE(c.ie, QStringLiteral("110.042.490.114"));
    }

    void partyAnswerEdges_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("ie");
        // FALHA empties nome even though xNome is present; a non-numeric code gives 0 but keeps
        // the name; an IE that fails SP's rule is kept as received; an HTTP 500 discards even an
        // OK body.
        QTest::newRow("FALHA") << QByteArray("<tvx><resp><status>FALHA</status><xNome>X</xNome></resp></tvx>") << 200
                               << 0 << "" << "";
        QTest::newRow("code not a number")
            << QByteArray("<tvx><resp><status>OK</status><codigo>12a</codigo><xNome>X</xNome></resp></tvx>") << 200
            << 0 << "X" << "";
        QTest::newRow("registration that fails its state's rule")
            << QByteArray("<tvx><resp><status>OK</status><UF>SP</UF><IE>11.0042-49</IE></resp></tvx>") << 200 << 0
            << "" << "11.0042-49";
        QTest::newRow("server error with an OK body")
            << QByteArray("<tvx><resp><status>OK</status><xNome>X</xNome></resp></tvx>") << 500 << 0 << "" << "";
    }

    void partyAnswerEdges()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, ie);
        HttpTestServer server;
        server.answer(answer, "text/xml", status);
        const TCadastro_cliente c = consultapart(at(server.port()), QStringLiteral("1"));
        QCOMPARE(c.codigo, codigo);
        QCOMPARE(c.nome, nome);
        QCOMPARE(c.ie, ie);
    }

    void answerReadInItsDeclaredCharset()
    {
        HttpTestServer server;
        // The body is decoded with the charset named in Content-Type, not assumed to be UTF-8.
        server.answer("<tvx><resp><status>OK</status><xNome>Jo\xe3o</xNome></resp></tvx>",
                      "text/xml; charset=ISO-8859-1");
        QCOMPARE(consultapart(at(server.port()), QStringLiteral("1")).nome, QStringLiteral("João"));
    }

    void registrationSendsTheParty()
    {
        HttpTestServer server;
        server.answer("<tvx><resp><status>OK</status><codigo>4321</codigo></resp></tvx>");
        TCadastro_cliente c;
        c.cnpj = QStringLiteral("12345678000195");
        c.nome = QStringLiteral("José da Conceição");
        c.uf = QStringLiteral("SP");
        QCOMPARE(cadastrapart(at(server.port()), c), QStringLiteral("4321"));

        const QByteArray body = server.requests().at(0).body;
        for (char b : body)
            QVERIFY2(uchar(b) < 0x80, "the body is ASCII");
        const QString text = received(server);
        QVERIFY(text.contains(QStringLiteral("<tpreq>CADPART</tpreq><cnpj>12345678000195</cnpj>"
                                             "<xNome>Jos? da Concei??o</xNome>")));
        // The expected text is built from a copy of c with that replaced name, using the key read
        // from the sent text.
        QCOMPARE(text, requests::cadpart(lertag(QStringLiteral("chave"), text),
                                           [&] {
                                               TCadastro_cliente sent = c;
                                               sent.nome = QStringLiteral("Jos? da Concei??o");
                                               return sent;
                                           }()));
    }

    void registrationRefused_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("requests");
        // Both a FALHA answer and an empty CNPJ return 99999; with no CNPJ nothing is sent, and
        // the 50 ms wait gives a stray request time to show up.
        QTest::newRow("FALHA") << "12345678000195" << QByteArray(falha().toLatin1()) << 1;
        QTest::newRow("no CNPJ: nothing sent") << "" << QByteArray("<tvx><resp><status>OK</status></resp></tvx>")
                                               << 0;
    }

    void registrationRefused()
    {
        QFETCH(QString, cnpj);
        QFETCH(QByteArray, answer);
        QFETCH(int, requests);
        HttpTestServer server;
        server.answer(answer);
        TCadastro_cliente c;
        c.cnpj = cnpj;
        c.nome = QStringLiteral("X");
        QCOMPARE(cadastrapart(at(server.port()), c), QStringLiteral("99999"));
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), requests);
    }

    void productLookup()
    {
        HttpTestServer server;
        server.answer("<tvx><resp><status>OK</status><desc>Cafe 500g</desc><un>PC</un><barra>7891000053508</barra>"
                      "<marca>Marca</marca><ref>R1</ref><ncm>09012100</ncm><cest>1709600</cest></resp></tvx>");
        const TCadastro_prod p = consultaprod(at(server.port()), QStringLiteral("7891000053508"));
        QVERIFY(p.definido);
        QCOMPARE(p.descricao, QStringLiteral("Cafe 500g"));
        QCOMPARE(p.un, QStringLiteral("PC"));
        QCOMPARE(p.barra, QStringLiteral("7891000053508"));
        QCOMPARE(p.marca, QStringLiteral("Marca"));
        QCOMPARE(p.ref, QStringLiteral("R1"));
        QCOMPARE(p.ncm, QStringLiteral("09012100"));
        QCOMPARE(p.cest, QStringLiteral("1709600"));
        const QString text = received(server);
        QCOMPARE(text, requests::prod(lertag(QStringLiteral("chave"), text), QStringLiteral("7891000053508")));

        // A FALHA status leaves definido false.
        server.answer(falha().toLatin1());
        QVERIFY(!consultaprod(at(server.port()), QStringLiteral("7891000053508")).definido);
    }

    void postalCodeLookup_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<bool>("ufSent");
        // A real state is sent as a <uf> tag; XX is left out of the request, though the answer is
        // still parsed.
        QTest::newRow("state") << "SP" << true;
        QTest::newRow("not a state") << "XX" << false;
    }

    void postalCodeLookup()
    {
        QFETCH(QString, uf);
        QFETCH(bool, ufSent);
        HttpTestServer server;
        server.answer("<tvx><resp><status>OK</status><xLgr>Praca da Se</xLgr><nro>s/n</nro><xCpl>lado impar</xCpl>"
                      "<xBairro>Se</xBairro><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01001000</CEP>"
                      "<latitude>-23.55</latitude><longitude>-46.63</longitude></resp></tvx>");
        const TEndereco e = consultacep(at(server.port()), QStringLiteral("01001000"), uf);
        QVERIFY(e.definido);
        QCOMPARE(e.logradouro, QStringLiteral("Praca da Se"));
        QCOMPARE(e.numero, QStringLiteral("s/n"));
        QCOMPARE(e.complemento, QStringLiteral("lado impar"));
        QCOMPARE(e.bairro, QStringLiteral("Se"));
        QCOMPARE(e.cidade, QStringLiteral("Sao Paulo"));
        QCOMPARE(e.uf, QStringLiteral("SP"));
        QCOMPARE(e.cep, QStringLiteral("01001000"));
        QCOMPARE(e.latitude, QStringLiteral("-23.55"));
        QCOMPARE(e.longitude, QStringLiteral("-46.63"));
        const QString text = received(server);
        QCOMPARE(text.contains(QStringLiteral("<uf>SP</uf>")), ufSent);
        QCOMPARE(text, requests::cep(lertag(QStringLiteral("chave"), text), QStringLiteral("01001000"), uf));
    }

    void nothingSent_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QString>("cep");
        // An empty postal code stops only consultacep, so the party lookup still sends one
        // request; an empty host or empty key text stops both calls.
        QTest::newRow("empty postal code") << "127.0.0.1" << "ABCDE" << "";
        QTest::newRow("service switched off") << "" << "ABCDE" << "01001000";
        QTest::newRow("no key text") << "127.0.0.1" << "" << "01001000";
    }

    void nothingSent()
    {
        QFETCH(QString, host);
        QFETCH(QString, keyText);
        QFETCH(QString, cep);
        HttpTestServer server;
        server.answer("<tvx><resp><status>OK</status></resp></tvx>");
        const WebService ws{host, server.port(), keyText};
        QVERIFY(!consultacep(ws, cep, QStringLiteral("SP")).definido);
        QVERIFY(consultapart(ws, QStringLiteral("1")).cnpj.isEmpty());
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), cep.isEmpty() ? 1 : 0);
    }

    void refusedConnectionIsFalha()
    {
        // No server listens on closedPort, and the three calls together must return their failure
        // values in under 3 s.
        const WebService ws = at(testsupport::closedPort());
        QElapsedTimer t;
        t.start();
        QVERIFY(consultapart(ws, QStringLiteral("12345678000195")).cnpj.isEmpty());
        TCadastro_cliente c;
        c.cnpj = QStringLiteral("1");
        QCOMPARE(cadastrapart(ws, c), QStringLiteral("99999"));
        QVERIFY(!consultaprod(ws, QStringLiteral("7891000053508")).definido);
        QVERIFY(t.elapsed() < 3000);
    }

    void silentServerGivesUpAfterTheTimeOut()
    {
        HttpTestServer server;
        // The silent server accepts the connection but never answers; the call must receive one
        // request and give up between 4 and 9 s later.
        server.beSilent();
        QElapsedTimer t;
        t.start();
        const TCadastro_cliente c = consultapart(at(server.port()), QStringLiteral("12345678000195"));
        const qint64 ms = t.elapsed();
        qInfo("silent web service: returned after %lld ms", ms);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(c.cnpj.isEmpty());
        QVERIFY2(ms >= 4000 && ms <= 9000, qPrintable(QString::number(ms)));
    }

    void directoryNamesTheHost()
    {
        HttpTestServer server;
        server.answer("<servicos><host>ws2.maker.test</host></servicos>", "text/xml");
        // host() gives the default until the directory has answered with a usable host.
        ServiceDirectory directory(server.address(), QStringLiteral("default.maker.test"));
        QSignalSpy answered(&directory, &ServiceDirectory::respondeu);
        directory.atualiza();
        QVERIFY(answered.wait(9000));
        QCOMPARE(directory.host(), QStringLiteral("ws2.maker.test"));

        const HttpTestServer::Request& r = server.requests().at(0);
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.target, QByteArray("/servicos.xml"));
        // The directory is read with GET /servicos.xml and a user-agent of its own, unlike the
        // POSTed service calls.
        QCOMPARE(r.headers.value("user-agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        QCOMPARE(r.headers.value("accept"), QByteArray("text/html, */*"));
    }

    void directoryFollowsRedirects()
    {
        HttpTestServer server;
        // The first path answers 302 to /v2/servicos.xml and any other path answers with a host,
        // so ws3 shows the redirect was followed.
        server.respond([](const HttpTestServer::Request& r) {
            if (r.target == "/servicos.xml")
                return HttpTestServer::response(302, "text/html", {}, "Location: /v2/servicos.xml\r\n");
            return HttpTestServer::response(200, "text/xml", "<host>ws3.maker.test</host>");
        });
        ServiceDirectory directory(server.address(), QStringLiteral("default.maker.test"));
        QSignalSpy answered(&directory, &ServiceDirectory::respondeu);
        directory.atualiza();
        QVERIFY(answered.wait(9000));
        QCOMPARE(directory.host(), QStringLiteral("ws3.maker.test"));
    }

    void directoryFailuresGiveTheDefault_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        // A missing host element, a value with path or query characters, or a 404 even with a
        // valid body all leave the default host.
        QTest::newRow("no host element") << QByteArray("<servicos></servicos>") << 200;
        QTest::newRow("not a host name") << QByteArray("<host>evil.test/x?y=</host>") << 200;
        QTest::newRow("server error") << QByteArray("<host>ws2.maker.test</host>") << 404;
    }

    void directoryFailuresGiveTheDefault()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        HttpTestServer server;
        server.answer(answer, "text/xml", status);
        ServiceDirectory directory(server.address(), QStringLiteral("default.maker.test"));
        QSignalSpy answered(&directory, &ServiceDirectory::respondeu);
        directory.atualiza();
        QVERIFY(answered.wait(9000));
        QCOMPARE(directory.host(), QStringLiteral("default.maker.test"));
    }

    void directoryLookUpDoesNotBlock()
    {
        HttpTestServer server;
        server.answer("<host>ws2.maker.test</host>", "text/xml");
        ServiceDirectory directory(server.address(), QStringLiteral("default.maker.test"));
        QSignalSpy answered(&directory, &ServiceDirectory::respondeu);
        directory.atualiza();
        QVERIFY(answered.wait(9000));

        // Now the directory falls silent: the call returns at once and the last known
        // address stays in use until the time-out turns it into the default.
        server.beSilent();
        QElapsedTimer t;
        t.start();
        // atualiza returns within 500 ms while the lookup is still pending; the previous host
        // stays in use until the time-out gives the default.
        directory.atualiza();
        QVERIFY(t.elapsed() < 500);
        QVERIFY(directory.consultando());
        QCOMPARE(directory.host(), QStringLiteral("ws2.maker.test"));
        QVERIFY(answered.wait(9000));
        const qint64 ms = t.elapsed();
        qInfo("silent directory: answered after %lld ms", ms);
        QVERIFY2(ms >= 4000 && ms <= 9000, qPrintable(QString::number(ms)));
        QCOMPARE(directory.host(), QStringLiteral("default.maker.test"));
    }

    void directorySwitchedOff()
    {
        // With an empty directory address nothing is fetched, yet respondeu is still emitted
        // within 1 s and the default host applies.
        ServiceDirectory directory(QString(), QStringLiteral("default.maker.test"));
        QSignalSpy answered(&directory, &ServiceDirectory::respondeu);
        directory.atualiza();
        QVERIFY(answered.wait(1000));
        QCOMPARE(directory.host(), QStringLiteral("default.maker.test"));
    }
};

// Runs without a GUI application; the event loop still serves the signal waits and the test
// server.
QTEST_GUILESS_MAIN(TestWebService)
#include "test_web_service.moc"
