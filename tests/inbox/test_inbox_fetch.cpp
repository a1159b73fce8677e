// The distribution round: batches stored with the NSU in one transaction, the service's hour
// kept across runs and workstations, one workstation querying at a time, and a run cut or
// killed at any point resumed with nothing lost or doubled.
#include "inbox/distribution/DistributionAnswer.h"
#include "inbox/fetch/BuscaDocumentos.h"
#include "inbox/fetch/EnderecoDistribuicao.h"
#include "inbox/fetch/GuardaLote.h"
#include "inbox/fetch/QueryTurn.h"
#include "intake/import/ImportaNfe.h"
#include "parties/queries/A1Certificate.h"
#include "parties/queries/ConfNf.h"
#include "parties/queries/QueryError.h"
#include "store/files/KeptFiles.h"
#include "store/helpers/SystemInfo.h"
#include "store/local/SettingsFile.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/DistributionServer.h"
#include "support/RunningRelay.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <signal.h>

using store::Engine;
using testsupport::DistributionServer;
using testsupport::TestStore;

namespace {

// The store's CNPJ as the service sees it, digits only; configure writes it formatted.
const QString storeCnpj = QStringLiteral("12345678000195");
// The first eight digits of that CNPJ, which key the caixanfensu position row.
const QString base = QStringLiteral("12345678");
// One hour in milliseconds, 3,600,000, on the same scale as the distribution server's clock.
constexpr qint64 hour = 60 * 60 * 1000;

// A store whose certificate and distribution service are the test's.
void configure(TestStore& s, const testsupport::TestCertificates& pki, const DistributionServer& server)
{
    s.banco().exec("update sistema set cnpj=?, uf=?", {QStringLiteral("12.345.678/0001-95"), QStringLiteral("SP")});
    s.banco().exec("update confignf set operacao=1");
    store::SettingsRecord r = parties::queries::defaultConfNf();
    r.insert(QStringLiteral("Certificado"), pki.storeCertificate());
    r.insert(QStringLiteral("CertificadosCA"), pki.authority());
    r.insert(QStringLiteral("URLDistribuicaoDFe"), server.url());
    r.insert(QStringLiteral("Tentativas"), QStringLiteral("1"));
    store::SettingsFile(parties::queries::nfeSettingsFile(s.workdir()), {}).write(r);
}

// Holds references to the store and the server, so it must not outlive them. The same certificate
// object and prompts, with one password queued, are handed to every run().
struct Round {
    TestStore& store;
    DistributionServer& server;
    parties::queries::A1Certificate certificate;
    testsupport::ScriptedPrompts prompts;

    Round(TestStore& s, DistributionServer& d) : store(s), server(d)
    {
        prompts.secrets << testsupport::TestCertificates::password();
    }

    // An alternate database lets a test query through another connection, and station names the
    // workstation. The clock comes from the server, so its advance() is what moves the allowed
    // time.
    inbox::SearchResult run(store::Database* banco = nullptr, const QString& station = {})
    {
        inbox::SearchOptions o = inbox::storeOptions(store.dm());
        o.agora = [this] { return server.now(); };
        o.guardaXml = intake::localImportServices(store.dm().pastadados()).guardaCopia;
        o.estacao = station;
        return inbox::findDocuments(banco ? *banco : store.banco(), o, certificate, prompts);
    }
};

int count(TestStore& s, const QString& sql, const QVariantList& params = {})
{
    return s.banco().scalar(sql, params).toInt();
}

QString ultnsu(TestStore& s)
{
    return s.banco().scalar("select ultnsu from caixanfensu where cnpjbase=?", {base}).toString();
}

// proxima is read as a double and truncated to epoch milliseconds; a NULL reads as 0, which
// resumesAfterCutConnection relies on.
qint64 proxima(TestStore& s)
{
    return qint64(s.banco().scalar("select proxima from caixanfensu where cnpjbase=?", {base}).toDouble());
}

// The program and the service read the same clock a moment apart.
bool near(qint64 a, qint64 b)
{
    // Three seconds of slack absorbs the gap between the two readings.
    return qAbs(a - b) < 3000;
}

// The copy the import keeps under the data folder for a full invoice.
bool kept(TestStore& s, const QString& key)
{
    return QFile::exists(QDir(s.dm().pastadados()).filePath(store::kept::purchaseXml(key)));
}

// `n` documents, each of a key of its own (NSU i is key i), every seventh a full invoice:
// the number of rows always equals the NSU stored, whatever instant a run stops at.
void distinctKeys(DistributionServer& server, int n)
{
    for (int i = 1; i <= n; ++i) {
        const QString key = DistributionServer::key(i);
        if (i % 7 == 0)
            server.add(QStringLiteral("procNFe_v4.00.xsd"), DistributionServer::procNFe(key));
        else
            server.add(QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(key));
    }
}

// Nothing half-written: the rows are exactly the documents up to the stored NSU, each full
// invoice with its file.
void checkConsistent(TestStore& s)
{
    // Holds only while each NSU brought a new key, as distinctKeys arranges. NSUs are compared as
    // numbers because they are stored as zero-padded text.
    const qint64 nsu = ultnsu(s).toLongLong();
    QCOMPARE(count(s, "select count(*) from caixanfe"), int(nsu));
    if (nsu > 0)
        QCOMPARE(s.banco().scalar("select max(nsu) from caixanfe").toString().toLongLong(), nsu);
    // Every full invoice must have its kept file, so a row stored without its file shows up here.
    for (const QSqlRecord& r : s.banco().rows("select chave from caixanfe where situacao=?", {QStringLiteral("completa")}))
        QVERIFY2(kept(s, r.value(0).toString()), qPrintable(r.value(0).toString()));
}

// A server store keeps its files through the relay, as its workstations do.
std::unique_ptr<testsupport::RunningRelay> relayFor(TestStore& s)
{
    if (!s.dm().isRemote())
        return nullptr;
    auto relay = std::make_unique<testsupport::RunningRelay>(s.dm().pastadados());
    testsupport::useRelay(s, relay->port);
    return relay;
}

QProcessEnvironment cliEnvironment()
{
    // The password comes from the environment so the CLI has no need to prompt; startFetch also
    // gives it an empty standard input.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVORA_CERT_PW"), testsupport::TestCertificates::password());
    return env;
}

QProcess* startFetch(const TestStore& s)
{
    // The caller takes over the process: resumesAfterKill deletes it, and the other tests hand it
    // to finishCli.
    auto* p = new QProcess;
    p->setProcessEnvironment(cliEnvironment());
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(QStringLiteral(TALVORA_CLI), {QStringLiteral("--workdir"), s.workdir(), QStringLiteral("inbox"), QStringLiteral("fetch")});
    return p;
}

}  // namespace

class InboxFetchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    // A first load of 3,000 documents in 60 batches: summaries, full invoices seen again
    // under a later NSU, cancellations, a denial and other events, each key one row.
    void firstLoad_data() { testsupport::addEngineRows(); }
    // NSUs 1–2800 are summaries of keys 1–2800; 2801–2900 full invoices of keys 1–100; 2901–2950
    // events of keys 101–150; 2951–2960 resEvento of keys 151–160; 2961–2970 summaries of keys
    // 2801–2810 built with the argument 2; 2971–2980 corrections of keys 161–170; 2981–3000
    // summaries of keys 2811–2830. That makes 3,000 documents over 2,830 keys: 100 completa, 60
    // cancelada (the 50 events and the 10 resEvento), 10 denegada and 2660 resumo, with 70 event
    // rows.
    void firstLoad()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        for (int i = 1; i <= 2800; ++i)
            server.add(QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(DistributionServer::key(i)));
        for (int i = 1; i <= 100; ++i)
            server.add(QStringLiteral("procNFe_v4.00.xsd"), DistributionServer::procNFe(DistributionServer::key(i)));
        for (int i = 101; i <= 150; ++i)
            server.add(QStringLiteral("procEventoNFe_v1.00.xsd"), DistributionServer::procEventoNFe(DistributionServer::key(i)));
        for (int i = 151; i <= 160; ++i)
            server.add(QStringLiteral("resEvento_v1.01.xsd"), DistributionServer::resEvento(DistributionServer::key(i)));
        for (int i = 2801; i <= 2810; ++i)
            server.add(QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(DistributionServer::key(i), 2));
        for (int i = 161; i <= 170; ++i)  // corrections: recorded, the state unchanged
            server.add(QStringLiteral("procEventoNFe_v1.00.xsd"),
                       DistributionServer::procEventoNFe(DistributionServer::key(i), QStringLiteral("110110")));
        for (int i = 2811; i <= 2830; ++i)
            server.add(QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(DistributionServer::key(i)));
        QCOMPARE(server.maxNsu(), 3000);

        Round round(s, server);
        const inbox::SearchResult r = round.run();
        // Sixty batches of 50: the first asks from NSU 0 and the last from 2950.
        QCOMPARE(int(r.estado), int(inbox::SearchResult::Estado::Consultou));
        QCOMPARE(r.lotes, 60);
        QCOMPARE(r.chegados.size(), 3000);

        const QList<DistributionServer::Query> queries = server.queries();
        QCOMPARE(queries.size(), 60);
        for (int i = 0; i < queries.size(); ++i) {
            // Each query starts where the previous batch ended, so query i asks from i × 50.
            QCOMPARE(queries.at(i).ultNSU, inbox::nsuText(i * 50));
            QCOMPARE(queries.at(i).cnpj, storeCnpj);
            QCOMPARE(queries.at(i).clientCertificate, testsupport::TestCertificates::storeName());
            QVERIFY(queries.at(i).contentType.contains("NFeDistribuicaoDFe/nfeDistDFeInteresse"));
        }

        QCOMPARE(count(s, "select count(*) from caixanfe"), 2830);
        const auto state = [&s](const char* situacao) {
            return count(s, "select count(*) from caixanfe where situacao=?", {QString::fromLatin1(situacao)});
        };
        QCOMPARE(state("completa"), 100);
        QCOMPARE(state("cancelada"), 60);
        QCOMPARE(state("denegada"), 10);
        QCOMPARE(state("resumo"), 2660);
        QCOMPARE(count(s, "select count(*) from caixanfe where cnpjbase=?", {base}), 2830);
        QCOMPARE(count(s, "select count(*) from caixanfeevento"), 70);
        QCOMPARE(count(s, "select count(*) from caixanfeevento where evento=? and protocolo=?",
                       {QStringLiteral("110111"), QStringLiteral("135260000000099")}),
                 50);
        // Keys 1 to 100 got a full invoice and so a kept file; key 101 has only a summary and an
        // event, and no file.
        for (int i = 1; i <= 100; ++i)
            QVERIFY(kept(s, DistributionServer::key(i)));
        QVERIFY(!kept(s, DistributionServer::key(101)));

        // Key 1 arrived as a summary at NSU 1 and again as a full invoice at NSU 2801. Its single
        // row carries the later NSU and schema, plus the invoice's issuer, date and value.
        const QSqlRecord first = s.banco().rows("select nsu, esquema, cnpjemit, nomeemit, emissao, valor from caixanfe "
                                                "where chave=?",
                                                {DistributionServer::key(1)})
                                     .value(0);
        QCOMPARE(first.value(0).toString(), inbox::nsuText(2801));  // updated by the later full invoice
        QCOMPARE(first.value(1).toString(), QStringLiteral("procNFe"));
        QCOMPARE(first.value(2).toString(), QStringLiteral("11222333000181"));
        QCOMPARE(first.value(3).toString(), QStringLiteral("FORNECEDOR TESTE LTDA"));
        QCOMPARE(first.value(4).toString(), QStringLiteral("2026-12-10T10:00:00-03:00"));
        QCOMPARE(store::Decimal::fromSql(first.value(5)), store::Decimal::fromUnits(15075000));

        QCOMPARE(ultnsu(s), inbox::nsuText(3000));
        QCOMPARE(s.banco().scalar("select maxnsu from caixanfensu").toString(), inbox::nsuText(3000));
        // The batch that reached maxNSU starts the hour, as the service does.
        QVERIFY(near(proxima(s), server.nextAllowed(base)));
        QCOMPARE(r.proxima.toMSecsSinceEpoch(), proxima(s));
        QVERIFY(s.banco().scalar("select estacao from caixanfensu").isNull());  // the turn given back
    }

    // After "nothing new" (or maxNSU reached) no query goes out for an hour, across runs;
    // then the round asks again, and the service never had to answer 656.
    void nothingNewThenTheHour()
    {
        TestStore s(Engine::SQLite);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        distinctKeys(server, 10);
        Round round(s, server);

        QCOMPARE(round.run().chegados.size(), 10);
        QCOMPARE(server.queries().size(), 1);
        const qint64 allowed = proxima(s);
        QVERIFY(near(allowed, server.nextAllowed(base)));

        inbox::SearchResult r = round.run();
        QCOMPARE(int(r.estado), int(inbox::SearchResult::Estado::Aguardando));
        QCOMPARE(r.proxima.toMSecsSinceEpoch(), allowed);
        // The message gives the next allowed time in hours and minutes.
        QVERIFY(inbox::searchMessage(r).contains(
            QStringLiteral("Próxima consulta permitida às ") + r.proxima.toString(QStringLiteral("HH:mm"))));
        server.advance(59 * 60 * 1000);
        QCOMPARE(int(round.run().estado), int(inbox::SearchResult::Estado::Aguardando));
        QCOMPARE(server.queries().size(), 1);

        server.advance(2 * 60 * 1000);
        r = round.run();
        QCOMPARE(int(r.estado), int(inbox::SearchResult::Estado::Consultou));
        QCOMPARE(r.cStat, 137);
        QVERIFY(r.chegados.isEmpty());
        QVERIFY(near(proxima(s), server.now() + hour));
        QCOMPARE(server.queries().size(), 2);

        server.advance(hour + 1000);
        distinctKeys(server, 3);  // keys 1..3 again under NSU 11..13: their rows updated
        r = round.run();
        QCOMPARE(r.chegados.size(), 3);
        QCOMPARE(count(s, "select count(*) from caixanfe"), 10);
        QCOMPARE(ultnsu(s), inbox::nsuText(13));
        for (const DistributionServer::Query& q : server.queries())
            QVERIFY(q.cStat != 656);
    }

    // A 656 caused by another program of the same CNPJ: the next allowed time moves an hour,
    // nothing else changes, and the round does not ask again within it.
    void blockedByAnotherProgram_data() { testsupport::addEngineRows(); }
    // After a first run of 5 documents and an hour's wait, keys 1 and 2 come again as NSUs 6 and
    // 7. queriedElsewhere makes the service answer 656 to the next query. The stored NSU and each
    // row's NSU stay as they were; only the allowed time moves.
    void blockedByAnotherProgram()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        distinctKeys(server, 5);
        Round round(s, server);
        round.run();
        server.advance(hour + 1000);
        distinctKeys(server, 2);
        const QList<QSqlRecord> before = s.banco().rows("select * from caixanfe order by chave");

        server.queriedElsewhere(base);
        inbox::SearchResult r = round.run();
        QCOMPARE(int(r.estado), int(inbox::SearchResult::Estado::Bloqueada));
        QCOMPARE(r.cStat, 656);
        QVERIFY(near(proxima(s), server.now() + hour));
        QVERIFY(near(proxima(s), server.nextAllowed(base)));
        QCOMPARE(ultnsu(s), inbox::nsuText(5));
        QCOMPARE(s.banco().rows("select * from caixanfe order by chave").size(), before.size());
        // The rows are read again for each index and compared, in key order, by NSU against the
        // snapshot.
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(s.banco().rows("select * from caixanfe order by chave").at(i).value("nsu"), before.at(i).value("nsu"));
        QVERIFY(inbox::searchMessage(r).contains(QStringLiteral("Próxima consulta permitida")));

        // Inside the new hour the round waits: so far only the first query and the blocked one
        // went out.
        QCOMPARE(int(round.run().estado), int(inbox::SearchResult::Estado::Aguardando));
        QCOMPARE(server.queries().size(), 2);
        server.advance(hour + 1000);
        r = round.run();
        QCOMPARE(r.chegados.size(), 2);
        QCOMPARE(ultnsu(s), inbox::nsuText(7));
    }

    // A connection cut in the middle of a batch: the batches before it stay, the cut one is
    // not stored, and the next run goes on from the stored NSU with nothing doubled.
    void resumesAfterCutConnection_data() { testsupport::addEngineRows(); }
    // 200 documents make four batches. The third query is cut, so after the first two batches the
    // NSU stands at 100. The next run's first query, the fourth overall, asks from 100 and brings
    // the last 100 documents.
    void resumesAfterCutConnection()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        distinctKeys(server, 200);
        server.cutAtQuery(3);
        Round round(s, server);
        // The cut surfaces as a QueryError thrown out of run().
        QVERIFY_THROWS_EXCEPTION(parties::queries::QueryError, round.run());
        QCOMPARE(ultnsu(s), inbox::nsuText(100));
        checkConsistent(s);
        QCOMPARE(proxima(s), 0);  // not "nothing new": the next run may go on at once

        const inbox::SearchResult r = round.run();
        QCOMPARE(r.chegados.size(), 100);
        QCOMPARE(server.queries().at(3).ultNSU, inbox::nsuText(100));
        QCOMPARE(ultnsu(s), inbox::nsuText(200));
        checkConsistent(s);
    }

    // talvora-cli killed at many instants of a first load: each time the rows are exactly the
    // documents up to the stored NSU; the last run completes it.
    void resumesAfterKill_data() { testsupport::addEngineRows(); }
    // 1000 documents make 20 batches. Each pass starts the CLI, waits until the server sees a new
    // query or the process ends, sleeps a growing number of milliseconds, kills the process if it
    // still runs, and then checks consistency. At least three kills and an NSU short of 1000 show
    // the load was really interrupted; the last run completes it.
    void resumesAfterKill()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        distinctKeys(server, 1000);
        // Kept alive for the whole test so every CLI run can reach the files.
        const auto relay = relayFor(s);
        int kills = 0;
        for (int wait : {5, 40, 90, 150, 230}) {
            QProcess* p = startFetch(s);
            QVERIFY(p->waitForStarted());
            const qsizetype asked = server.queries().size();
            // The count is snapshotted first, so the wait is for this process's own first query.
            QTRY_VERIFY_WITH_TIMEOUT(server.queries().size() > asked || p->state() == QProcess::NotRunning, 20000);
            QTest::qSleep(wait);
            if (p->state() == QProcess::Running) {
                ::kill(pid_t(p->processId()), SIGKILL);
                ++kills;
            }
            p->waitForFinished();
            delete p;
            checkConsistent(s);
            // Stops at the first inconsistency instead of piling more failures on top of it.
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(kills >= 3);
        QVERIFY(ultnsu(s).toLongLong() < 1000);

        const testsupport::CliRun last = testsupport::finishCli(startFetch(s));
        QVERIFY2(last.status == 0, qPrintable(last.err));
        QCOMPARE(ultnsu(s), inbox::nsuText(1000));
        checkConsistent(s);
        QCOMPARE(count(s, "select count(*) from caixanfe"), 1000);
        // Each run asked from where the stored NSU stood: at most the batch a kill cut is asked again.
        QVERIFY(server.queries().size() <= 20 + kills);
    }

    // Two workstations fetching at once: one queries, the other says so and skips; the
    // service never sees two queries of the base at the same time.
    void twoWorkstationsAtOnce_data() { testsupport::addEngineRows(); }
    // The 200 ms delay per answer keeps the first process querying while the second starts. 500
    // documents make 10 batches, and 10 queries in total show that the process that lost asked
    // nothing.
    void twoWorkstationsAtOnce()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        distinctKeys(server, 500);
        const auto relay = relayFor(s);
        server.setDelayMs(200);
        QProcess* a = startFetch(s);
        QProcess* b = startFetch(s);
        const testsupport::CliRun ra = testsupport::finishCli(a);
        const testsupport::CliRun rb = testsupport::finishCli(b);
        QVERIFY2(ra.status == 0 && rb.status == 0, qPrintable(ra.err + rb.err));
        const QString busy = QStringLiteral("Outra estação (%1) está consultando as notas").arg(store::nomecomputador());
        // The comparison is true only when exactly one of the two printed the busy message, which
        // names this computer.
        QVERIFY2(ra.err.contains(busy) != rb.err.contains(busy), qPrintable(ra.err + rb.err));
        const testsupport::CliRun& loser = ra.err.contains(busy) ? ra : rb;
        QCOMPARE(loser.out, QString());
        QCOMPARE(server.maxConcurrent(), 1);
        QCOMPARE(server.queries().size(), 10);
        QCOMPARE(count(s, "select count(*) from caixanfe"), 500);
        // All 500 documents are printed once, by the winner alone, since the loser's output is
        // empty.
        QCOMPARE((ra.lines() + rb.lines()).size(), 500);
    }

    // The turn: taken by one connection at a time, given back, taken over when it ran out or
    // its holder on this computer is gone; a batch is stored only under the turn.
    void turn_data() { testsupport::addEngineRows(); }
    // Two connections to the same database contend for the turn of base, with a clock the test
    // moves by hand.
    void turn()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        std::unique_ptr<store::Tdm> other = s.openAgain();
        s.banco().exec("insert into caixanfensu (cnpjbase, ultnsu, maxnsu) values (?,?,?)",
                       {base, inbox::nsuText(0), inbox::nsuText(0)});
        qint64 now = 1'800'000'000'000;
        const auto clock = [&now] { return now; };
        {
            // Holders are named computer:process, the same form used to build the dead and alive
            // values below.
            inbox::QueryTurn a(s.banco(), base, QStringLiteral("CAIXA1:1"), clock);
            inbox::QueryTurn b(other->banco(), base, QStringLiteral("CAIXA2:1"), clock);
            QVERIFY(a.toma());
            QVERIFY(!b.toma());
            QCOMPARE(b.dono(), QStringLiteral("CAIXA1:1"));
            // One millisecond before the turn's duration has passed, it is still held; two more
            // milliseconds put it past.
            now += inbox::QueryTurn::duracaoMs - 1;
            QVERIFY(!b.toma());
            now += 2;  // a died elsewhere without giving it back: its turn ran out
            QVERIFY(b.toma());
            // The one that lost its turn stores nothing more.
            inbox::NsuPosition p{inbox::nsuText(1), inbox::nsuText(1), 138, {}, now, std::nullopt, now + 1000};
            const QList<inbox::ReceivedDocument> batch{
                {inbox::nsuText(1), QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(DistributionServer::key(1))}};
            // The old holder's batch fails with StoreError and leaves neither a row nor a new NSU;
            // the same batch under the new holder is kept.
            QVERIFY_THROWS_EXCEPTION(store::StoreError,
                                     inbox::keepBatch(s.banco(), base, QStringLiteral("CAIXA1:1"), batch, p, {}, now));
            QCOMPARE(count(s, "select count(*) from caixanfe"), 0);
            QCOMPARE(ultnsu(s), inbox::nsuText(0));
            inbox::keepBatch(other->banco(), base, QStringLiteral("CAIXA2:1"), batch, p, {}, now);
            QCOMPARE(count(s, "select count(*) from caixanfe"), 1);
        }
        // Both turns went out of scope and the holder field is empty again: leaving the scope
        // gives the turn back.
        QVERIFY(s.banco().scalar("select estacao from caixanfensu").isNull());

        // A process of this computer that no longer runs holds nothing.
        QProcess gone;
        // Starts a short process and waits for it to finish, so its pid names no running process
        // by the time it is used.
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const QString dead = store::nomecomputador() + QLatin1Char(':') + QString::number(pid);
        // The turn is marked held for another hour by that pid, yet c takes it, because the holder
        // is on this computer and no longer runs.
        s.banco().exec("update caixanfensu set estacao=?, ocupada_ate=?", {dead, double(now + hour)});
        inbox::QueryTurn c(s.banco(), base, QStringLiteral("CAIXA3:1"), clock);
        QVERIFY(c.toma());
        const QString alive = store::nomecomputador() + QLatin1Char(':') + QString::number(QCoreApplication::applicationPid());
        // The test's own pid on this computer names a running holder, so d is refused even though
        // the clock has not moved.
        s.banco().exec("update caixanfensu set estacao=?, ocupada_ate=?", {alive, double(now + hour)});
        inbox::QueryTurn d(other->banco(), base, QStringLiteral("CAIXA4:1"), clock);
        QVERIFY(!d.toma());
    }

    // An issuer with an alphanumeric CNPJ (in force since July 2026): its invoice is kept like
    // any other, not passed over as some other kind of document.
    void alphanumericIssuerKept_data() { testsupport::addEngineRows(); }
    // Takes the turn directly and stores one summary whose key has letters in its issuer part. It
    // arrives, is kept under that key and moves the NSU to 1.
    void alphanumericIssuerKept()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        s.banco().exec("insert into caixanfensu (cnpjbase, ultnsu, maxnsu) values (?,?,?)",
                       {base, inbox::nsuText(0), inbox::nsuText(0)});
        const qint64 now = 1'800'000'000'000;
        inbox::QueryTurn vez(s.banco(), base, QStringLiteral("CAIXA1:1"), [now] { return now; });
        QVERIFY(vez.toma());
        const QString chave = DistributionServer::key(1, QStringLiteral("12ABC34501DE35"));
        const inbox::NsuPosition p{inbox::nsuText(1), inbox::nsuText(1), 138, {}, now, std::nullopt, now + 1000};
        const QList<inbox::ReceivedDocument> batch{
            {inbox::nsuText(1), QStringLiteral("resNFe_v1.01.xsd"), DistributionServer::resNFe(chave)}};
        const auto arrived = inbox::keepBatch(s.banco(), base, QStringLiteral("CAIXA1:1"), batch, p, {}, now);
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(s.banco().scalar("select chave from caixanfe").toString(), chave);
        QCOMPARE(ultnsu(s), inbox::nsuText(1));
    }

    // The command line: what arrived, one line each; the hour said and nothing asked; the
    // inbox listed by state and period; refusals with their reason.
    void commandLine()
    {
        TestStore s(Engine::SQLite);
        DistributionServer server(pki_->serverConfiguration());
        configure(s, *pki_, server);
        server.add(QStringLiteral("resNFe_v1.01.xsd"),
                   DistributionServer::resNFe(DistributionServer::key(1), 1, QStringLiteral("ALFA LTDA"), QStringLiteral("10.50"),
                                              QStringLiteral("2026-11-30T10:00:00-03:00")));
        server.add(QStringLiteral("resNFe_v1.01.xsd"),
                   DistributionServer::resNFe(DistributionServer::key(2), 1, QStringLiteral("BETA LTDA"), QStringLiteral("1234.56"),
                                              QStringLiteral("2026-12-05T10:00:00-03:00")));
        server.add(QStringLiteral("procEventoNFe_v1.00.xsd"), DistributionServer::procEventoNFe(DistributionServer::key(2)));
        const auto cli = [&s](const QStringList& args) {
            return testsupport::runCli(QStringList{QStringLiteral("--workdir"), s.workdir(), QStringLiteral("inbox")} + args,
                                       cliEnvironment());
        };

        testsupport::CliRun r = cli({QStringLiteral("fetch")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines().size(), 3);
        QVERIFY(r.lines().at(0).startsWith(DistributionServer::key(1) + QLatin1Char('\t') + inbox::nsuText(1)));
        QVERIFY(r.lines().at(2).contains(QStringLiteral("\tprocEventoNFe\tcancelada")));
        QVERIFY2(r.err.contains(QStringLiteral("3 documentos recebidos")), qPrintable(r.err));

        // Within the hour, the second fetch prints nothing on standard output, says when it may
        // query again and sends no query.
        r = cli({QStringLiteral("fetch")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(QStringLiteral("Próxima consulta permitida às")), qPrintable(r.err));
        QCOMPARE(server.queries().size(), 1);

        // One tab-separated line per key: key, NSU, state, issuer CNPJ, name, emission and value.
        // The value is written with a decimal comma and a thousands dot, so 1234.56 reads
        // 1.234,56.
        r = cli({QStringLiteral("list")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines(), (QStringList{
                                DistributionServer::key(1) + QStringLiteral("\t000000000000001\tresumo\t11222333000181\tALFA LTDA\t"
                                                                            "2026-11-30T10:00:00-03:00\t10,50"),
                                DistributionServer::key(2) + QStringLiteral("\t000000000000003\tcancelada\t11222333000181\tBETA LTDA\t"
                                                                            "2026-12-05T10:00:00-03:00\t1.234,56")}));
        r = cli({QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("cancelada")});
        QCOMPARE(r.lines().size(), 1);
        QVERIFY(r.out.startsWith(DistributionServer::key(2)));
        // --from and --to take day/month/year and filter on emission; each period here holds one
        // of the two invoices.
        r = cli({QStringLiteral("list"), QStringLiteral("--from"), QStringLiteral("01/12/2026"), QStringLiteral("--to"),
                 QStringLiteral("05/12/2026")});
        QCOMPARE(r.lines().size(), 1);
        QVERIFY(r.out.startsWith(DistributionServer::key(2)));
        r = cli({QStringLiteral("list"), QStringLiteral("--from"), QStringLiteral("01/11/2026"), QStringLiteral("--to"),
                 QStringLiteral("30/11/2026")});
        QCOMPARE(r.lines().size(), 1);
        QVERIFY(r.out.startsWith(DistributionServer::key(1)));

        r = cli({QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("perdida")});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Estado desconhecido")));
        // Day 32 does not exist, so the date is refused.
        r = cli({QStringLiteral("list"), QStringLiteral("--from"), QStringLiteral("32/12/2026")});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("Data inválida")));

        s.banco().exec("update sistema set cnpj=null");
        // Clearing proxima takes the hour out of the way, so the refusal comes from the missing
        // CNPJ; the service has still seen only the first query.
        s.banco().exec("update caixanfensu set proxima=null");
        r = cli({QStringLiteral("fetch")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("CNPJ da loja")), qPrintable(r.err));
        QCOMPARE(server.queries().size(), 1);
    }

    // The built-in endpoints by environment; URLDistribuicaoDFe takes their place.
    void endpoint()
    {
        // true and false select the two built-in addresses. A given URL replaces them once
        // surrounding blanks are trimmed, and readConfNf picks up the URL written in the settings
        // file.
        QCOMPARE(inbox::distributionAddress(true).toString(),
                 QStringLiteral("https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"));
        QCOMPARE(inbox::distributionAddress(false).toString(),
                 QStringLiteral("https://hom1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"));
        QCOMPARE(inbox::distributionAddress(true, QStringLiteral(" https://127.0.0.1:9/d ")).toString(),
                 QStringLiteral("https://127.0.0.1:9/d"));
        QTemporaryDir dir;
        store::SettingsRecord r = parties::queries::defaultConfNf();
        r.insert(QStringLiteral("URLDistribuicaoDFe"), QStringLiteral("https://127.0.0.1:9/d"));
        store::SettingsFile(parties::queries::nfeSettingsFile(dir.path()), {}).write(r);
        QCOMPARE(parties::queries::readConfNf(dir.path()).urlDistribuicaoDFe, QStringLiteral("https://127.0.0.1:9/d"));
    }

private:
    // Made in initTestCase and shared by every test.
    std::unique_ptr<testsupport::TestCertificates> pki_;
};

// Runs with a core application only; the turn test reads its own process id through
// QCoreApplication.
QTEST_GUILESS_MAIN(InboxFetchTest)
#include "test_inbox_fetch.moc"
