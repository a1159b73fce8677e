// The recipient's events: each kind signed with the store's certificate, checked and answered by
// a loopback RecepcaoEvento service, the answer kept beside the document; a reason out of bounds
// refused before anything is sent; a duplicate and a rejection kept without losing what stands.
#include "inbox/events/NfeChannel.h"
#include "inbox/events/EnviaEvento.h"
#include "inbox/fetch/BuscaDocumentos.h"
#include "intake/import/ImportaNfe.h"
#include "parties/queries/ConfNf.h"
#include "parties/queries/QueryError.h"
#include "store/local/SettingsFile.h"
#include "support/CliRun.h"
#include "support/DistributionServer.h"
#include "support/EventServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"

#include <QDir>
#include <QSqlRecord>
#include <QTest>

using inbox::EventKind;

// Registers EventKind with Qt's meta-type system, so a data column can hold it and QFETCH can read
// it back for each row.
Q_DECLARE_METATYPE(inbox::EventKind)

namespace {

// The access key every test uses by default: documento() stores it in caixanfe, envia() sends
// events for it and rejeita() targets it. Tests that need another key pass it explicitly.
const QString chave = QStringLiteral("35261211222333000181550010000012341000012345");

// One store set up against the shared test certificates and one loopback event service. Members
// are built in declaration order, so store exists with its workdir and database before the
// constructor body writes settings. comunicacao keeps a pointer to prompts, so a Loja must outlive
// every envia() call.
struct Loja {
    testsupport::TestStore store;
    testsupport::ScriptedPrompts prompts;
    inbox::NfeChannel comunicacao;

    // Writes the NF-e settings file with the store certificate, the CA list, the event service URL
    // and one attempt. It then makes sistema hold a single row whose CNPJ the events carry: the
    // formatted 11.222.333/0001-81 reaches the service as 11222333000181, as eachKindRegistered
    // checks.
    Loja(store::Engine engine, const testsupport::TestCertificates& pki, const testsupport::EventServer& sefaz)
        : store(engine)
    {
        // Starting from the defaults keeps every other setting at its default value; only the four
        // keys below differ.
        store::SettingsRecord r = parties::queries::defaultConfNf();
        r.insert(QStringLiteral("Certificado"), pki.storeCertificate());
        r.insert(QStringLiteral("CertificadosCA"), pki.authority());
        r.insert(QStringLiteral("URLRecepcaoEvento"), sefaz.url());
        r.insert(QStringLiteral("Tentativas"), QStringLiteral("1"));
        store::SettingsFile(parties::queries::nfeSettingsFile(store.workdir()), {}).write(r);
        // Clearing first leaves exactly one sistema row, code 1, whatever the test store seeded.
        store.banco().exec(QStringLiteral("delete from sistema"));
        store.banco().exec(QStringLiteral("insert into sistema (codigo, cnpj) values (1, ?)"),
                           {QStringLiteral("11.222.333/0001-81")});
        // A single queued answer for the certificate password; refusedBeforeSending checks that a
        // refused call consumes no question at all.
        prompts.secrets << testsupport::TestCertificates::password();
        comunicacao.pastaTrabalho = store.workdir();
        comunicacao.prompts = &prompts;
    }

    // Inserts the one inbox row for chave in the given state, with base 11222333, NSU 1 and a
    // resNFe schema, so tests can see whether an event moves the state.
    void documento(const QString& situacao)
    {
        store.banco().exec(QStringLiteral("insert into caixanfe (chave, cnpjbase, nsu, esquema, situacao) values (?, ?, ?, ?, ?)"),
                           {chave, QStringLiteral("11222333"), QStringLiteral("000000000000001"),
                            QStringLiteral("resNFe"), situacao});
    }
    // Reads situacao with no filter, so the result is meaningful only while caixanfe holds the
    // single row documento() put there.
    QString situacao() { return store.banco().scalar(QStringLiteral("select situacao from caixanfe")).toString(); }
    // Ordering by evento gives the rows the same order on every engine.
    QList<QSqlRecord> eventos()
    {
        return store.banco().rows(QStringLiteral("select chave, evento, sequencia, enviado, cstat, motivo, protocolo, "
                                                 "justificativa from caixanfeevento order by evento"));
    }
    // Goes through the same entry point as the program, with this store's database and channel;
    // the key defaults to chave and the reason to none.
    inbox::EventAnswer envia(EventKind tipo, const QString& justificativa = {}, const QString& qual = chave)
    {
        return inbox::sendRecipientEvent(store.banco(), comunicacao, qual, tipo, justificativa);
    }
};

// Runs f and returns the text of a QueryError it throws, or an empty string when f returns
// normally. Any other exception leaves the function and fails the test. An empty result fails the
// caller's contains() check for every non-empty expected message.
QString recusa(const std::function<void()>& f)
{
    try {
        f();
    } catch (const parties::queries::QueryError& e) {
        return e.texto();
    }
    return {};
}

// 46 characters, inside the 15 to 255 bounds the refusal rows probe, so it passes the length check
// wherever it is used.
const QString motivoValido = QStringLiteral("Mercadoria não foi entregue pelo transportador");

}  // namespace

// The certificate set is made once in initTestCase and shared by every test; each test builds its
// own service and store.
class EventsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestCertificates> pki_;

private slots:
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    // One row per engine and kind. antes is the inbox state before the event and depois the state
    // after it. Ciência and Confirmação leave the state as it was, while Desconhecimento and the
    // not-performed event both turn it into desconhecida. Only the last row carries a reason,
    // which the service's xJust is compared with.
    void eachKindRegistered_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<EventKind>("tipo");
        QTest::addColumn<QString>("tpEvento");
        QTest::addColumn<QString>("justificativa");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        // Prefixing the engine name keeps row names unique across engines.
        for (store::Engine e : testsupport::engines()) {
            const QByteArray en = testsupport::engineName(e).toUtf8();
            QTest::newRow(en + " ciencia") << e << EventKind::Ciencia << "210210" << QString() << "resumo" << "resumo";
            QTest::newRow(en + " confirmacao") << e << EventKind::Confirmacao << "210200" << QString() << "importada"
                                               << "importada";
            QTest::newRow(en + " desconhecimento") << e << EventKind::Desconhecimento << "210220" << QString() << "resumo"
                                                   << "desconhecida";
            QTest::newRow(en + " nao realizada") << e << EventKind::NaoRealizada << "210240" << motivoValido << "completa"
                                                 << "desconhecida";
        }
    }
    // Checks three sides of one event: the answer returned, what the loopback service received and
    // verified, and the row kept in caixanfeevento together with the document's new state.
    void eachKindRegistered()
    {
        QFETCH(store::Engine, engine);
        QFETCH(EventKind, tipo);
        QFETCH(QString, tpEvento);
        QFETCH(QString, justificativa);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        testsupport::EventServer sefaz(*pki_);
        Loja loja(engine, *pki_, sefaz);
        loja.documento(antes);
        // Taken before sending, so a stored send time at or after this value shows the row records
        // this send, in epoch milliseconds.
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch();

        const inbox::EventAnswer r = loja.envia(tipo, justificativa);
        QVERIFY(r.registrado);
        QCOMPARE(r.cStat, 135);
        QVERIFY(!r.protocolo.isEmpty());

        // One event only: with a single attempt configured, a retry would show up here as a second
        // one.
        QCOMPARE(sefaz.eventos().size(), 1);
        const auto& visto = sefaz.eventos().first();
        // The service verified the signature against the store certificate.
        QVERIFY(visto.assinaturaConfere);
        QCOMPARE(visto.chave, chave);
        QCOMPARE(visto.tpEvento, tpEvento);
        QCOMPARE(visto.cnpj, QStringLiteral("11222333000181"));
        QCOMPARE(visto.tpAmb, 2);  // no operacao set: the test environment
        QCOMPARE(visto.xJust, justificativa);
        // The TLS client certificate presented was the store's, and the request named the event
        // operation as its SOAP action.
        QCOMPARE(sefaz.http().requests().first().clientCertificate, testsupport::TestCertificates::storeName());
        QVERIFY(sefaz.http().requests().first().headers.value("content-type").contains(
            "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4/nfeRecepcaoEvento\""));

        const auto rows = loja.eventos();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("evento").toString(), tpEvento);
        // This is the first event of its kind for the key, so its sequence is 1.
        QCOMPARE(rows.first().value("sequencia").toInt(), 1);
        QCOMPARE(rows.first().value("cstat").toInt(), 135);
        QCOMPARE(rows.first().value("protocolo").toString(), r.protocolo);
        QCOMPARE(rows.first().value("justificativa").toString(), justificativa);
        QVERIFY(rows.first().value("enviado").toLongLong() >= inicio);
        QCOMPARE(loja.situacao(), depois);
    }

    // Refused before the exchange, in the program's words: nothing reaches the service and
    // nothing is written.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("justificativa");
        QTest::addColumn<QString>("mensagem");
        // Lengths are counted after trimming: the blank-padded reason trims to curta demais, 12
        // characters. The 14 and 256 rows sit one outside each bound. The last row keeps a valid
        // reason and ends the key with a letter in place of its last digit.
        QTest::newRow("no reason") << chave << QString() << "de 15 a 255 caracteres (tem 0)";
        QTest::newRow("14 characters") << chave << QStringLiteral("Nao entregue14") << "(tem 14)";
        QTest::newRow("blanks do not count") << chave << QStringLiteral("   curta demais   ") << "(tem 12)";
        QTest::newRow("256 characters") << chave << QString(256, QLatin1Char('x')) << "(tem 256)";
        QTest::newRow("not a key") << QStringLiteral("3526121122233300018155001000001234100001234X") << motivoValido
                                   << "Chave de acesso inválida";
    }
    // Runs on SQLite only. The store starts as completa, so an unchanged state shows nothing was
    // written.
    void refusedBeforeSending()
    {
        QFETCH(QString, qual);
        QFETCH(QString, justificativa);
        QFETCH(QString, mensagem);
        testsupport::EventServer sefaz(*pki_);
        Loja loja(store::Engine::SQLite, *pki_, sefaz);
        loja.documento(QStringLiteral("completa"));
        // The answer is discarded; only the refusal text matters here.
        const QString texto = recusa([&] { loja.envia(EventKind::NaoRealizada, justificativa, qual); });
        QVERIFY2(texto.contains(mensagem), qPrintable(texto));
        QVERIFY(sefaz.http().requests().isEmpty());
        QVERIFY(loja.eventos().isEmpty());
        QCOMPARE(loja.situacao(), QStringLiteral("completa"));
        QVERIFY(loja.prompts.questions.isEmpty());  // not even the password was asked
    }

    // An invoice of an issuer with an alphanumeric CNPJ takes its events like any other.
    void alphanumericIssuerKey()
    {
        // Built in two pieces and checked at 44 characters, the length of chave, so only its
        // letters set it apart from a numeric key. No inbox row is inserted, yet the event is
        // signed, sent and kept under this key.
        const QString alfanumerica = QStringLiteral("35261212ABC34501DE3555001000001234100001234") + QStringLiteral("5");
        QCOMPARE(alfanumerica.size(), 44);
        testsupport::EventServer sefaz(*pki_);
        Loja loja(store::Engine::SQLite, *pki_, sefaz);
        const inbox::EventAnswer r = loja.envia(EventKind::Ciencia, {}, alfanumerica);
        QVERIFY(r.registrado);
        QCOMPARE(sefaz.eventos().size(), 1);
        QCOMPARE(sefaz.eventos().first().chave, alfanumerica);
        QVERIFY(sefaz.eventos().first().assinaturaConfere);
        QCOMPARE(loja.eventos().size(), 1);
        QCOMPARE(loja.eventos().first().value("chave").toString(), alfanumerica);
    }

    // The same event again is a duplicate: said, and the registered one keeps its protocol.
    void duplicate_data() { testsupport::addEngineRows(); }
    // No inbox row is inserted here either. The second Ciência still reaches the service, which
    // answers 573. The kept row is the first one, with cstat 135 and the first protocol, so the
    // rejection did not overwrite what was registered.
    void duplicate()
    {
        QFETCH(store::Engine, engine);
        testsupport::EventServer sefaz(*pki_);
        Loja loja(engine, *pki_, sefaz);
        const auto primeiro = loja.envia(EventKind::Ciencia);
        QVERIFY(primeiro.registrado);
        const auto segundo = loja.envia(EventKind::Ciencia);
        QVERIFY(!segundo.registrado);
        QCOMPARE(segundo.cStat, 573);
        QCOMPARE(segundo.motivo, QStringLiteral("Rejeição: Duplicidade de evento"));
        QCOMPARE(sefaz.eventos().size(), 2);
        const auto rows = loja.eventos();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("cstat").toInt(), 135);
        QCOMPARE(rows.first().value("protocolo").toString(), primeiro.protocolo);
    }

    // A rejection is kept with its code and text; the document keeps its state.
    void rejection_data() { testsupport::addEngineRows(); }
    // rejeita is armed before the store is built, so the only send for chave gets 650. The
    // rejection is stored as its own row with the protocol left NULL rather than empty, and the
    // cancelada state is untouched.
    void rejection()
    {
        QFETCH(store::Engine, engine);
        testsupport::EventServer sefaz(*pki_);
        sefaz.rejeita(chave, 650, QStringLiteral("Rejeição: Evento de \"Desconhecimento\" para NF-e Cancelada"));
        Loja loja(engine, *pki_, sefaz);
        loja.documento(QStringLiteral("cancelada"));
        const auto r = loja.envia(EventKind::Desconhecimento);
        QVERIFY(!r.registrado);
        QCOMPARE(r.cStat, 650);
        QVERIFY(r.protocolo.isEmpty());
        const auto rows = loja.eventos();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("cstat").toInt(), 650);
        QVERIFY(rows.first().value("motivo").toString().contains(QStringLiteral("NF-e Cancelada")));
        QVERIFY(rows.first().value("protocolo").isNull());
        QCOMPARE(loja.situacao(), QStringLiteral("cancelada"));
    }

    // Only the summary arrives until the store sends the Ciência; the service then hands the
    // full invoice under a new NSU, which the next allowed round stores over the same row.
    void summaryThenCienciaThenFull_data() { testsupport::addEngineRows(); }
    // Reads the settings file back and rewrites it with the distribution URL added, so the event
    // settings the constructor wrote stay in place.
    void summaryThenCienciaThenFull()
    {
        QFETCH(store::Engine, engine);
        testsupport::EventServer sefaz(*pki_);
        testsupport::DistributionServer distribuicao(pki_->serverConfiguration());
        Loja loja(engine, *pki_, sefaz);
        store::SettingsRecord r = store::SettingsFile(parties::queries::nfeSettingsFile(loja.store.workdir()), {}).read();
        r.insert(QStringLiteral("URLDistribuicaoDFe"), distribuicao.url());
        store::SettingsFile(parties::queries::nfeSettingsFile(loja.store.workdir()), {}).write(r);
        loja.store.banco().exec(QStringLiteral("update sistema set uf = 'SP'"));
        const QString nota = testsupport::DistributionServer::key(7);
        distribuicao.add(QStringLiteral("resNFe_v1.01.xsd"), testsupport::DistributionServer::resNFe(nota));
        // When a Ciência is registered, the distribution server gains the full invoice for that
        // key as its next document; that is why maxNsu reads 2 after the event.
        sefaz.aoRegistrar = [&](const testsupport::EventServer::Evento& e) {
            if (e.tpEvento == QLatin1String("210210"))
                distribuicao.add(QStringLiteral("procNFe_v4.00.xsd"), testsupport::DistributionServer::procNFe(e.chave));
        };
        // Each round reads the distribution server's clock, so advance() moves the hour without
        // waiting. Full invoices are kept through the local import copy function.
        const auto rodada = [&] {
            inbox::SearchOptions o = inbox::storeOptions(loja.store.dm());
            o.agora = [&] { return distribuicao.now(); };
            o.guardaXml = intake::localImportServices(loja.store.dm().pastadados()).guardaCopia;
            return inbox::findDocuments(loja.store.banco(), o, *loja.comunicacao.certificado, loja.prompts);
        };
        // Where the full invoice's XML should land once it arrives.
        const QString guardada = QDir(loja.store.dm().pastadados()).filePath(QStringLiteral("xml/compras/%1.xml").arg(nota));

        // The first round sees only the summary: the state is resumo and there is no file.
        QCOMPARE(rodada().chegados.size(), 1);
        QCOMPARE(loja.store.banco().scalar(QStringLiteral("select situacao from caixanfe where chave = ?"), {nota}).toString(),
                 QStringLiteral("resumo"));
        QVERIFY(!QFile::exists(guardada));

        QVERIFY(loja.envia(EventKind::Ciencia, {}, nota).registrado);
        QCOMPARE(distribuicao.maxNsu(), 2);
        distribuicao.advance(60 * 60 * 1000 + 1000);  // the service's hour after "nothing new"
        // After the wait the round gets NSU 2 and stores it over the key's row: one row, state
        // completa, NSU 2 and the file present.
        QCOMPARE(rodada().chegados.size(), 1);

        const auto rows = loja.store.banco().rows(QStringLiteral("select chave, nsu, situacao from caixanfe"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("situacao").toString(), QStringLiteral("completa"));
        QCOMPARE(rows.first().value("nsu").toString(), QStringLiteral("000000000000002"));
        QVERIFY(QFile::exists(guardada));
        QCOMPARE(loja.eventos().size(), 1);
        QCOMPARE(loja.eventos().first().value("evento").toString(), QStringLiteral("210210"));
    }

    // The command line: the answer printed; a refusal or an event not registered exits 1 with
    // the reason; the password comes from TALVORA_CERT_PW with no terminal.
    void commandLine_data()
    {
        // status is the expected exit code, saida a line expected on stdout, erro text expected on
        // stderr and enviados the number of events the service received. The short-reason row
        // expects 0 because it is refused before any exchange.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<int>("enviados");
        QTest::newRow("ciencia") << QStringList{"ciencia"} << 0 << "cstat=135" << QString() << 1;
        QTest::newRow("nao-realizada") << QStringList{"nao-realizada", "--reason", motivoValido} << 0 << "cstat=135"
                                       << QString() << 1;
        QTest::newRow("short reason") << QStringList{"nao-realizada", "--reason", "curta"} << 1 << QString()
                                      << "de 15 a 255 caracteres (tem 5)" << 0;
        QTest::newRow("rejected") << QStringList{"desconhecimento"} << 1 << "cstat=650"
                                  << "Evento não registrado: 650 - Rejeição: NF-e Cancelada" << 1;
    }
    // The rejection is armed only for the desconhecimento row. The password variable is set before
    // the process starts and removed after it ends, so later tests run without it; the wait allows
    // up to 60 seconds.
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        QFETCH(int, enviados);
        testsupport::EventServer sefaz(*pki_);
        if (args.first() == QLatin1String("desconhecimento"))
            sefaz.rejeita(chave, 650, QStringLiteral("Rejeição: NF-e Cancelada"));
        Loja loja(store::Engine::SQLite, *pki_, sefaz);
        qputenv("TALVORA_CERT_PW", testsupport::TestCertificates::password().toUtf8());
        QProcess* cli = testsupport::startCli(QStringList{"--workdir", loja.store.workdir(), "inbox", "event", chave} + args);
        QTRY_VERIFY_WITH_TIMEOUT(cli->state() == QProcess::NotRunning, 60000);
        qunsetenv("TALVORA_CERT_PW");
        const testsupport::CliRun run = testsupport::finishCli(cli);
        QVERIFY2(run.status == status, qPrintable(run.err));
        // An empty saida or erro skips that check; a successful run must end its output with the
        // protocol line.
        if (!saida.isEmpty())
            QVERIFY2(run.lines().contains(saida), qPrintable(run.out));
        if (status == 0)
            QVERIFY(run.lines().last().startsWith(QStringLiteral("protocolo=8912600000")));
        if (!erro.isEmpty())
            QVERIFY2(run.err.contains(erro), qPrintable(run.err));
        QCOMPARE(sefaz.eventos().size(), enviados);
    }
};

QTEST_MAIN(EventsTest)
#include "test_events.moc"
