/*
 * Checks the taxpayer-registry queries: a SOAP query to a state SEFAZ over TLS with a client
 * certificate, and a CNPJ lookup through a provider that uses a CAPTCHA session. SEFAZ cases point
 * conf's URL at an HttpTestServer built from the certificates made once in initTestCase. They then
 * call queryRegistry and read either its result or, through queryError, the text of the QueryError
 * it throws. The certificate password comes from ScriptedPrompts, whose queued secrets and
 * recorded questions show when and how often it is asked. The server's recorded requests show how
 * many exchanges took place and what was sent.
 */
#include "parties/queries/A1Certificate.h"
#include "parties/queries/ConsultaCadastro.h"
#include "parties/queries/ConsultaCnpj.h"
#include "parties/queries/ConsCadAddress.h"
#include "parties/queries/PedidoConsCad.h"
#include "parties/queries/QueryError.h"
#include "support/CnpjServers.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCertificates.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace parties::queries;
using testsupport::HttpTestServer;

namespace {

// The settings of a store whose SEFAZ is the test server.
ConfNf conf(const testsupport::TestCertificates& pki, const HttpTestServer& sefaz)
{
    ConfNf c;
    c.certificado = pki.storeCertificate();
    c.certificadosCa = pki.authority();
    c.urlConsultaCadastro = QStringLiteral("https://127.0.0.1:%1/ws/cadconsultacadastro4.asmx").arg(sefaz.port());
    return c;
}

// Returns the QueryError text, or an empty string when query throws nothing, so one value covers
// both success and failure; any other exception type passes through.
QString queryError(const std::function<void()>& query)
{
    try {
        query();
    } catch (const QueryError& e) {
        return e.texto();
    }
    return {};
}

}  // namespace

class CnpjQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    // The answers the SEFAZ query meets: one entry, none, a SOAP fault and silence.
    void sefazAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("error");
        // Each row gives the answer body, its HTTP status (0 meaning the server stays silent), the
        // entries expected and a fragment of the expected error.
        QTest::newRow("one entry") << testsupport::umCadastro() << 200 << 1 << QString();
        QTest::newRow("none") << testsupport::semCadastro() << 200 << 0 << QString();
        QTest::newRow("SOAP fault") << testsupport::falhaSoap() << 500 << 0 << QStringLiteral("Servidor em manutenção");
        QTest::newRow("time-out") << QByteArray() << 0 << 0 << QStringLiteral("tempo de espera esgotado");
    }
    void sefazAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, entries);
        QFETCH(QString, error);
        HttpTestServer sefaz(pki_->serverConfiguration());
        if (status)
            sefaz.answer(answer, "application/soap+xml; charset=utf-8", status);
        else
            sefaz.beSilent();
        ConfNf c = conf(*pki_, sefaz);
        // The short timeOut keeps the silent row quick, and a single attempt makes every row send
        // exactly one request.
        c.timeOut = 400;
        c.tentativas = 1;  // one exchange each; attempts are shown below
        A1Certificate certificado;
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();

        RetConsCad ret;
        const QString got = queryError([&] {
            // ret is assigned only if queryRegistry returns, so on an error it keeps its default
            // with no entries.
            ret = queryRegistry(c, false, certificado, prompts, QStringLiteral("sp"), QStringLiteral("11.222.333/0001-81"));
        });
        QVERIFY2(error.isEmpty() ? got.isEmpty() : got.contains(error), qPrintable(got));
        QCOMPARE(ret.cadastros.size(), entries);

        // Even the fault and time-out rows made exactly one request, as tentativas is 1.
        QCOMPARE(sefaz.requests().size(), 1);
        const HttpTestServer::Request& r = sefaz.requests().first();
        // The server saw the store's client certificate, and the body carries UF upper-cased and
        // the CNPJ reduced to digits, though "sp" and a formatted number were passed.
        QCOMPARE(r.clientCertificate, testsupport::TestCertificates::storeName());
        QVERIFY(r.headers.value("content-type").contains(
            "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro\""));
        QVERIFY(r.body.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4\">"
                                "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                                "<xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181</CNPJ>"));
        if (entries) {
            // The registration is picked by state and CNPJ, and the name, IE, city and CEP come
            // from the single entry.
            const auto cliente = firstRegistration(ret, QStringLiteral("SP"), QStringLiteral("11222333000181"));
            QVERIFY(cliente.consultou);
            QCOMPARE(cliente.nome, QStringLiteral("ACME COMERCIO DE PECAS LTDA"));
            QCOMPARE(cliente.ie, QStringLiteral("110042490114"));  // no IEAtual: the current IE
            QCOMPARE(cliente.cidade, QStringLiteral("SAO PAULO"));
            QCOMPARE(cliente.cep, QStringLiteral("01001000"));
        } else if (error.isEmpty()) {
            // The empty answer carries cStat 259, and asking for a registration in it gives one
            // with consultou false.
            QCOMPARE(ret.cStat, 259);
            QVERIFY(!firstRegistration(ret, QStringLiteral("SP"), QString()).consultou);
        }
    }

    // Asked when first needed, asked again after a wrong one, then kept for the run.
    void certificatePassword()
    {
        HttpTestServer sefaz(pki_->serverConfiguration());
        sefaz.answer(testsupport::umCadastro(), "application/soap+xml");
        const ConfNf c = conf(*pki_, sefaz);
        A1Certificate certificado;
        testsupport::ScriptedPrompts prompts;
        const auto consulta = [&] {
            return queryError([&] { queryRegistry(c, true, certificado, prompts, QStringLiteral("SP"),
                                                     QStringLiteral("11222333000181")); });
        };

        // With no secret queued the query fails asking for the password, and a wrong one fails
        // too; neither reaches the server.
        QVERIFY(consulta().contains(QStringLiteral("senha")));  // no password given
        prompts.secrets << QStringLiteral("errada") << testsupport::TestCertificates::password();
        QVERIFY(consulta().contains(QStringLiteral("Senha incorreta")));
        QCOMPARE(sefaz.requests().size(), 0);
        // Four calls asked only three questions and sent two requests, because certificado keeps
        // the accepted password for later calls.
        QCOMPARE(consulta(), QString());
        QCOMPARE(consulta(), QString());
        QCOMPARE(prompts.questions.size(), 3);
        QCOMPARE(sefaz.requests().size(), 2);
    }

    // An exchange that brings no answer is made again, up to `Tentativas` times; an answer,
    // even a fault, is not.
    void attempts_data()
    {
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<int>("silentFirst");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        // Each row gives the attempts allowed, how many first requests get silence, the later
        // status, the requests expected and any error.
        QTest::newRow("third of three answers") << 3 << 2 << 200 << 3 << QString();
        QTest::newRow("two are not enough") << 2 << 2 << 200 << 2 << QStringLiteral("tempo de espera esgotado");
        // Zero or fewer attempts still make one request.
        QTest::newRow("none or less is one") << 0 << 0 << 200 << 1 << QString();
        QTest::newRow("a fault is an answer") << 3 << 0 << 500 << 1 << QStringLiteral("Servidor em manutenção");
    }
    void attempts()
    {
        QFETCH(int, tentativas);
        QFETCH(int, silentFirst);
        QFETCH(int, status);
        QFETCH(int, requests);
        QFETCH(QString, error);
        HttpTestServer sefaz(pki_->serverConfiguration());
        int seen = 0;
        // Requests are counted as they arrive; the first silentFirst get an empty reply, so the
        // wait runs out, and later ones get the status given.
        sefaz.respond([&](const HttpTestServer::Request&) {
            if (++seen <= silentFirst)
                return QByteArray();  // silence: the wait runs out
            return HttpTestServer::response(status, "application/soap+xml",
                                            status == 200 ? testsupport::umCadastro() : testsupport::falhaSoap());
        });
        ConfNf c = conf(*pki_, sefaz);
        // A short wait and a short gap between attempts keep the retried rows quick.
        c.timeOut = 300;
        c.tentativas = tentativas;
        c.intervaloTentativas = 50;
        A1Certificate certificado;
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();
        RetConsCad ret;
        const QString got = queryError([&] {
            ret = queryRegistry(c, false, certificado, prompts, QStringLiteral("SP"), QStringLiteral("11222333000181"));
        });
        QVERIFY2(error.isEmpty() ? got.isEmpty() : got.contains(error), qPrintable(got));
        QCOMPARE(sefaz.requests().size(), requests);
        QCOMPARE(ret.cadastros.size(), error.isEmpty() ? 1 : 0);
        QCOMPARE(prompts.questions.size(), 1);  // the password once, whatever the attempts
    }

    // The TLS version the setting names is the one spoken: a server that speaks only a
    // newer one refuses it, and a version we cannot speak is refused before any exchange.
    void protocol_data()
    {
        QTest::addColumn<int>("serverSpeaks");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("error");
        // Each row gives the only protocol the server speaks, the setting passed to queryRegistry,
        // and any error expected.
        QTest::newRow("any meets TLS 1.3") << int(QSsl::TlsV1_3) << int(SecurityProtocol::Todos) << QString();
        QTest::newRow("TLS 1.2 meets TLS 1.2") << int(QSsl::TlsV1_2) << int(SecurityProtocol::TlsV1_2) << QString();
        QTest::newRow("TLS 1.2 refused by TLS 1.3 only")
            << int(QSsl::TlsV1_3) << int(SecurityProtocol::TlsV1_2) << QStringLiteral("Falha na consulta à SEFAZ");
        QTest::newRow("SSLv3 is not spoken")
            << int(QSsl::TlsV1_2) << int(SecurityProtocol::SslV3) << QStringLiteral("não é suportado");
    }
    void protocol()
    {
        QFETCH(int, serverSpeaks);
        QFETCH(int, setting);
        QFETCH(QString, error);
        QSslConfiguration tls = pki_->serverConfiguration();
        tls.setProtocol(QSsl::SslProtocol(serverSpeaks));
        HttpTestServer sefaz(tls);
        sefaz.answer(testsupport::umCadastro(), "application/soap+xml");
        ConfNf c = conf(*pki_, sefaz);
        c.tentativas = 1;
        A1Certificate certificado;
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();
        const QString got = queryError([&] {
            queryRegistry(c, false, certificado, prompts, QStringLiteral("SP"), QStringLiteral("11222333000181"),
                             SecurityProtocol(setting));
        });
        QVERIFY2(error.isEmpty() ? got.isEmpty() : got.contains(error), qPrintable(got));
        // A refused handshake or an unsupported setting leaves the server with no recorded
        // request.
        QCOMPARE(sefaz.requests().size(), error.isEmpty() ? 1 : 0);
    }

    // A proxy named without its port is asked on 8080.
    void proxyWithoutPort()
    {
        QTcpServer proxy;
        // The case needs the default port itself, so it is skipped rather than failed when 8080 is
        // busy.
        if (!proxy.listen(QHostAddress::LocalHost, 8080))
            QSKIP("port 8080 is taken on this machine");
        QByteArray asked;
        // The proxy collects bytes until the header ends and answers 403, so the tunnel is never
        // opened and the query reports a SEFAZ failure.
        connect(&proxy, &QTcpServer::newConnection, &proxy, [&] {
            QTcpSocket* s = proxy.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [&asked, s] {
                asked += s->readAll();
                if (asked.contains("\r\n\r\n"))
                    s->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            });
        });
        HttpTestServer sefaz(pki_->serverConfiguration());
        sefaz.answer(testsupport::umCadastro(), "application/soap+xml");
        ConfNf c = conf(*pki_, sefaz);
        c.tentativas = 1;
        c.proxyHost = QStringLiteral("127.0.0.1");
        // A port of 0 leaves the port unset; the CONNECT arriving on 8080 shows the default being
        // used.
        c.proxyPorta = 0;
        A1Certificate certificado;
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();
        const QString got = queryError([&] {
            queryRegistry(c, false, certificado, prompts, QStringLiteral("SP"), QStringLiteral("11222333000181"));
        });
        QVERIFY2(got.contains(QStringLiteral("Falha na consulta à SEFAZ")), qPrintable(got));
        // The CONNECT line names the server's host and port, and the server itself never sees a
        // request.
        QVERIFY2(asked.startsWith("CONNECT 127.0.0.1:" + QByteArray::number(sefaz.port())), asked.constData());
        QCOMPARE(sefaz.requests().size(), 0);
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<bool>("producao");
        QTest::addColumn<QString>("substituto");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("servico");
        const QString svrs = QStringLiteral("https://cad.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx");
        QTest::newRow("SP production") << "SP" << true << QString()
                                       << "https://nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx"
                                       << "CadConsultaCadastro4";
        QTest::newRow("SP test") << "sp" << false << QString()
                                 << "https://homologacao.nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx"
                                 << "CadConsultaCadastro4";
        QTest::newRow("SC through SVRS") << "SC" << true << QString() << svrs << "CadConsultaCadastro4";
        QTest::newRow("MG older service") << "MG" << true << QString()
                                          << "https://nfe.fazenda.mg.gov.br/nfe2/services/cadconsultacadastro2"
                                          << "CadConsultaCadastro2";
        QTest::newRow("RJ offers none") << "RJ" << true << QString() << QString() << QString();
        QTest::newRow("setting overrides") << "RJ" << true << "https://127.0.0.1:9/cad" << "https://127.0.0.1:9/cad"
                                           << "CadConsultaCadastro4";
        QTest::newRow("not a state") << "XX" << true << "https://127.0.0.1:9/cad" << QString() << QString();
    }
    // consCadAddress maps a state, the production flag and an override URL to an endpoint, or to
    // none. RJ gets one only through the override, while XX gets none even with it.
    void endpoints()
    {
        QFETCH(QString, uf);
        QFETCH(bool, producao);
        QFETCH(QString, substituto);
        QFETCH(QString, url);
        QFETCH(QString, servico);
        const auto e = consCadAddress(uf, producao, substituto);
        QCOMPARE(e ? e->url.toString() : QString(), url);
        QCOMPARE(e ? e->servico : QString(), servico);
        // Any endpoint builds an envelope that carries an eleven-digit document as CPF.
        if (e)
            QVERIFY(envelopeConsCad(*e, uf, QStringLiteral("52998224725")).contains("<CPF>52998224725</CPF>"));
        // A version 2 service also gets the nfeCabecMsg header shown.
        if (servico.endsWith(QLatin1Char('2')))
            QVERIFY(envelopeConsCad(*e, uf, QStringLiteral("11222333000181"))
                        .contains("<nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro2\">"
                                  "<cUF>31</cUF><versaoDados>2.00</versaoDados></nfeCabecMsg>"));
    }

    // The CAPTCHA and its answer go in one cookie session; the provider's own error is kept.
    void captchaSession()
    {
        HttpTestServer provedor;
        testsupport::serveCnpjProvider(provedor, "K7XP");
        ConfNf c;
        // A default ConfNf leaves the session unconfigured, and asking it for a CAPTCHA throws.
        QVERIFY(!SessaoCnpj(c).configurada());
        QVERIFY(queryError([&] { SessaoCnpj(c).captcha(); }).contains(QStringLiteral("não configurada")));

        c.urlConsultaCnpj = provedor.address();
        SessaoCnpj sessao(c);
        QVERIFY(sessao.configurada());
        // Querying before any CAPTCHA fails like a wrong answer, because no cookie session exists
        // yet.
        QCOMPARE(queryError([&] { sessao.consulta(QStringLiteral("11.222.333/0001-81"), QStringLiteral("K7XP")); }),
                 QStringLiteral("Os caracteres da imagem não conferem"));  // no session yet
        // The CAPTCHA comes back as PNG bytes, and the same session then refuses a wrong answer
        // and reports an unknown CNPJ.
        QVERIFY(sessao.captcha().startsWith("\x89PNG"));
        QCOMPARE(queryError([&] { sessao.consulta(QStringLiteral("11222333000181"), QStringLiteral("K7XB")); }),
                 QStringLiteral("Os caracteres da imagem não conferem"));
        QCOMPARE(queryError([&] { sessao.consulta(QStringLiteral("11444777000161"), QStringLiteral("K7XP")); }),
                 QStringLiteral("CNPJ não encontrado"));
        CnpjCompany e;
        // The answer is accepted with surrounding spaces and the CNPJ in formatted form, and the
        // company fields are parsed from the provider's page.
        QCOMPARE(queryError([&] { e = sessao.consulta(QStringLiteral("11.222.333/0001-81"), QStringLiteral(" K7XP ")); }),
                 QString());
        QCOMPARE(e.razaoSocial, QStringLiteral("ACME COMÉRCIO DE PEÇAS LTDA"));  // double space gone
        QCOMPARE(e.abertura, QDate(2001, 3, 15));
        QCOMPARE(e.cnaeSecundarios.size(), 2);
        QCOMPARE(e.telefone, QStringLiteral("(11) 3333-4444"));
    }

private:
    std::unique_ptr<testsupport::TestCertificates> pki_;
};

QTEST_GUILESS_MAIN(CnpjQueriesTest)
#include "test_cnpj_queries.moc"
