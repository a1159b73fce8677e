// The invoice status query: the issuer state's answer read into a standing with its protocol,
// kept a few minutes so that a key is not asked twice in a row, and `talvora-cli status`.
#include "inbox/status/ConsultaSituacao.h"
#include "inbox/status/EnderecoConsultaProtocolo.h"
#include "parties/queries/A1Certificate.h"
#include "parties/queries/QueryError.h"
#include "store/setup/NewStore.h"
#include "support/CliRun.h"
#include "support/ScriptedPrompts.h"
#include "support/StatusServer.h"
#include "support/TestStore.h"

#include <QTest>

using inbox::NfeStatus;
using testsupport::StatusServer;

namespace {

// The single 44-character key used by every case, so the answers registered on StatusServer, the
// rows in situacaonfe and the knownStatus lookups all refer to the same invoice.
const QString chave = QStringLiteral("35260111222333000181550010000012341000012345");

// Points the query at the local StatusServer, with the test store certificate as client
// certificate and the test authority as CA, and sets tentativas to 1.
parties::queries::NfeSettings configuracao(const testsupport::TestCertificates& pki, const StatusServer& sefaz)
{
    parties::queries::NfeSettings c;
    c.comunicacao.certificado = pki.storeCertificate();
    c.comunicacao.certificadosCa = pki.authority();
    c.comunicacao.urlConsultaProtocolo = sefaz.url();
    c.comunicacao.tentativas = 1;
    return c;
}

}  // namespace

class StatusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestCertificates> pki_;

private slots:
    // Created once and shared by every StatusServer and every configuration in the slots.
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    void endpointByIssuerState()
    {
        // The host depends on the state code and on the boolean flag; "35" with true and "42" with
        // false name different services.
        QCOMPARE(inbox::protocolQueryAddress(QStringLiteral("35"), true)->host(),
                 QStringLiteral("nfe.fazenda.sp.gov.br"));
        QCOMPARE(inbox::protocolQueryAddress(QStringLiteral("42"), false)->host(),
                 QStringLiteral("nfe-homologacao.svrs.rs.gov.br"));
        QCOMPARE(inbox::protocolQueryAddress(QStringLiteral("21"), true)->host(),
                 QStringLiteral("www.sefazvirtual.fazenda.gov.br"));
        // A URL given as third argument replaces the one chosen by state, so its port 9 is what
        // comes back.
        QCOMPARE(inbox::protocolQueryAddress(QStringLiteral("35"), true, QStringLiteral("https://127.0.0.1:9/x"))
                     ->port(),
                 9);
        // A state code with no service gives an empty result, which the test reads as false.
        QVERIFY(!inbox::protocolQueryAddress(QStringLiteral("99"), true));
    }

    // Each standing the service answers, with the protocol that gave it; the answer is kept.
    void standings_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("protocolo");
        // Each tuple holds a row name, the server's answer, the standing expected and the protocol
        // expected. For cancellations the protocol kept is the cancelling one: the answer built
        // from 135260000000077 and 135260000000001 must yield 135260000000001.
        const QList<std::tuple<const char*, QByteArray, NfeStatus, const char*>> cases{
            {"authorised", StatusServer::autorizada(chave, "135260000000077"), NfeStatus::Autorizada, "135260000000077"},
            {"cancelled (101)", StatusServer::cancelada(chave, "135260000000077", "135260000000001"),
             NfeStatus::Cancelada, "135260000000001"},
            {"cancelled by its event (100)", StatusServer::cancelada(chave, "135260000000077", "135260000000002", false),
             NfeStatus::Cancelada, "135260000000002"},
            {"denied (110)", StatusServer::denegada(chave, 110, "135260000000003"), NfeStatus::Denegada,
             "135260000000003"},
            {"denied (302)", StatusServer::denegada(chave, 302, "135260000000004"), NfeStatus::Denegada,
             "135260000000004"},
        };
        // Every case is repeated for every store engine, with the engine's name at the front of
        // the row name.
        for (const auto engine : testsupport::engines())
            for (const auto& [name, answer, situacao, protocolo] : cases)
                QTest::newRow(qPrintable(testsupport::engineName(engine) + QLatin1Char(' ') + QLatin1String(name)))
                    << engine << answer << int(situacao) << QString::fromLatin1(protocolo);
    }
    void standings()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QByteArray, answer);
        QFETCH(int, situacao);
        QFETCH(QString, protocolo);
        // A fresh store for each row, so the first query can only come from the server, which is
        // why guardada is expected false.
        testsupport::TestStore loja(engine);
        StatusServer sefaz(*pki_);
        sefaz.answer(chave, answer);
        testsupport::ScriptedPrompts prompts;
        // The store password is queued as a scripted secret, to be handed over when the
        // certificate asks for it.
        prompts.secrets << testsupport::TestCertificates::password();
        parties::queries::A1Certificate certificado;
        const inbox::StatusAnswer r =
            inbox::queryStatus(loja.banco(), configuracao(*pki_, sefaz), certificado, prompts, chave);
        QCOMPARE(int(r.situacao), situacao);
        QCOMPARE(r.protocolo, protocolo);
        QVERIFY(!r.guardada);
        // The server must have seen the test store's certificate on the connection, not only the
        // request body.
        QCOMPARE(sefaz.http().requests().first().clientCertificate, testsupport::TestCertificates::storeName());
        // The request body is compared byte for byte against the consSitNFe envelope built around
        // the key.
        QVERIFY(sefaz.http().requests().first().body.contains(
            "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<xServ>CONSULTAR</xServ><chNFe>" + chave.toLatin1() + "</chNFe></consSitNFe>"));
        // The standing is kept in situacaonfe under its statusName, and knownStatus must read the
        // same standing back.
        QCOMPARE(loja.banco().scalar(QStringLiteral("select situacao from situacaonfe where chave=?"), {chave}).toString(),
                 inbox::statusName(NfeStatus(situacao)));
        QCOMPARE(inbox::knownStatus(loja.banco(), chave), std::optional<NfeStatus>(NfeStatus(situacao)));
    }

    // Within the interval the kept answer is the answer: the server is not reached again.
    // After it, an authorised invoice is asked again (it may have been cancelled since); a
    // cancelled one never is.
    void cachedWithinTheInterval_data() { testsupport::addEngineRows(); }
    void cachedWithinTheInterval()
    {
        QFETCH(store::Engine, engine);
        testsupport::TestStore loja(engine);
        StatusServer sefaz(*pki_);
        sefaz.answer(chave, StatusServer::autorizada(chave, "135260000000077"));
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();
        parties::queries::A1Certificate certificado;
        const auto conf = configuracao(*pki_, sefaz);
        // Explicit times are passed in, so the interval check does not depend on the wall clock.
        // The second call at t0 + interval − 1000 ms falls inside the interval and is answered
        // from the store, leaving the server count at 1.
        const qint64 t0 = QDateTime::currentMSecsSinceEpoch();
        inbox::queryStatus(loja.banco(), conf, certificado, prompts, chave, t0);
        const inbox::StatusAnswer segunda = inbox::queryStatus(
            loja.banco(), conf, certificado, prompts, chave, t0 + inbox::intervaloConsultaSituacaoMs - 1000);
        QVERIFY(segunda.guardada);
        QCOMPARE(segunda.protocolo, QStringLiteral("135260000000077"));
        QCOMPARE(sefaz.queries(chave), 1);

        sefaz.answer(chave, StatusServer::cancelada(chave, "135260000000077", "135260000000001"));
        // t1 = t0 + interval + 1000 ms is past the interval, so the authorised invoice is asked
        // again and the server, now answering cancelled, counts 2. Ten intervals later the
        // cancelled invoice is still not asked, so the count stays 2.
        const qint64 t1 = t0 + inbox::intervaloConsultaSituacaoMs + 1000;
        const inbox::StatusAnswer depois = inbox::queryStatus(loja.banco(), conf, certificado, prompts, chave, t1);
        QCOMPARE(depois.situacao, NfeStatus::Cancelada);
        QCOMPARE(sefaz.queries(chave), 2);
        inbox::queryStatus(loja.banco(), conf, certificado, prompts, chave, t1 + 10 * inbox::intervaloConsultaSituacaoMs);
        QCOMPARE(sefaz.queries(chave), 2);
    }

    // An answer that is no standing is a refusal with the service's words, and nothing is kept.
    void unknownKeyRefused()
    {
        testsupport::TestStore loja(store::Engine::SQLite);
        // No answer is registered for chave here; the error expected back carries 217 and the
        // service's text.
        StatusServer sefaz(*pki_);
        testsupport::ScriptedPrompts prompts;
        prompts.secrets << testsupport::TestCertificates::password();
        parties::queries::A1Certificate certificado;
        // Stays empty if no QueryError is thrown, and then the check below fails and prints an
        // empty message.
        QString erro;
        try {
            inbox::queryStatus(loja.banco(), configuracao(*pki_, sefaz), certificado, prompts, chave);
        } catch (const parties::queries::QueryError& e) {
            erro = e.texto();
        }
        QVERIFY2(erro.contains(QStringLiteral("217")) && erro.contains(QStringLiteral("não consta na base")), qPrintable(erro));
        // After a refusal situacaonfe must hold no rows at all, not a row marked as unknown.
        QCOMPARE(loja.banco().scalar(QStringLiteral("select count(*) from situacaonfe")).toInt(), 0);
        QVERIFY(!inbox::knownStatus(loja.banco(), chave));
    }

    void command_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("cancelled") << StatusServer::cancelada(chave, "135260000000077", "135260000000001") << chave << 0
                                   << QStringLiteral("cancelada 135260000000001") << QString();
        QTest::newRow("authorised") << StatusServer::autorizada(chave, "135260000000077") << chave << 0
                                    << QStringLiteral("autorizada 135260000000077") << QString();
        // An empty answer means nothing is registered (see the isEmpty check in command), and the
        // run is expected to exit with 1 and mention 217.
        QTest::newRow("unknown") << QByteArray() << chave << 1 << QString() << QStringLiteral("217");
        // A key too short is refused with status 1, and the error text must mention 44 dígitos.
        QTest::newRow("not a key") << QByteArray() << QStringLiteral("1234") << 1 << QString()
                                   << QStringLiteral("44 dígitos");
        // An issuer with an alphanumeric CNPJ.
        const QString alfanumerica = QStringLiteral("35260112ABC34501DE3555001000001234100001234") + QStringLiteral("5");
        QTest::newRow("alphanumeric issuer") << StatusServer::autorizada(alfanumerica, "135260000000078") << alfanumerica
                                             << 0 << QStringLiteral("autorizada 135260000000078") << QString();
    }
    void command()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, key);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        StatusServer sefaz(*pki_);
        // The server is configured with the working folder and the PKI, and the command below is
        // pointed at that folder through --workdir.
        sefaz.configure(dir.path(), *pki_);
        if (!answer.isEmpty())
            sefaz.answer(key, answer);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The separate CLI process gets the certificate password from this variable, not from
        // ScriptedPrompts.
        env.insert(QStringLiteral("TALVORA_CERT_PW"), testsupport::TestCertificates::password());
        const testsupport::CliRun r =
            testsupport::runCliServing({QStringLiteral("status"), key, QStringLiteral("--workdir"), dir.path()}, env);
        QCOMPARE(r.status, status);
        // Standard output must match exactly, while for err only containment is checked, and an
        // empty expected err is contained in any output.
        QCOMPARE(r.out, out);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }
};

QTEST_MAIN(StatusTest)
#include "test_status.moc"
