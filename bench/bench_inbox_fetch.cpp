// A first load of the inbox: 17,000 documents (340 batches of 50, a tenth of them full
// invoices whose XML is kept) from the loopback distribution service.
// 1. The whole round over mutual TLS: its time, the part spent in the exchanges, the peak
//    memory.
// 2. The round's own work per batch, outside the network: the same answers read and stored
//    by the same functions the round calls (readDistributionAnswer, keepBatch), with no server
//    thread sharing the processor, against the bare work of the same documents in the same
//    run: unpack each docZip, insert its key with a prepared statement and keep the same
//    files, one transaction per batch.
#include "inbox/distribution/DocZip.h"
#include "inbox/distribution/DistributionAnswer.h"
#include "inbox/fetch/BuscaDocumentos.h"
#include "inbox/fetch/GuardaLote.h"
#include "intake/import/ImportaNfe.h"
#include "parties/queries/A1Certificate.h"
#include "parties/queries/ConfNf.h"
#include "store/files/KeptFiles.h"
#include "store/local/SettingsFile.h"
#include "store/sql/Transaction.h"
#include "support/DistributionServer.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

using testsupport::DistributionServer;

namespace {

constexpr int batch = 50;
const QString base = QStringLiteral("12345678");

long peakRssMb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

bool full(int i) { return i % 10 == 0; }

QByteArray document(int i)
{
    const QString key = DistributionServer::key(i);
    return full(i) ? DistributionServer::procNFe(key) : DistributionServer::resNFe(key);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    // --pg on the test server; --documents N for a shorter run; --no-files leaves the kept
    // XML out on both sides.
    const store::Engine engine = args.contains(QStringLiteral("--pg")) ? store::Engine::PostgreSQL : store::Engine::SQLite;
    const int documents = args.contains(QStringLiteral("--documents"))
        ? args.value(args.indexOf(QStringLiteral("--documents")) + 1).toInt()
        : 17000;
    const bool files = !args.contains(QStringLiteral("--no-files"));

    testsupport::TestCertificates pki;
    DistributionServer server(pki.serverConfiguration());
    QList<QByteArray> packed;  // the same docZips the service hands out, for the baseline
    for (int i = 1; i <= documents; ++i) {
        const QByteArray xml = document(i);
        server.add(full(i) ? QStringLiteral("procNFe_v4.00.xsd") : QStringLiteral("resNFe_v1.01.xsd"), xml);
        packed << inbox::packDocZip(xml);
    }
    const long rssBefore = peakRssMb();

    // 1. The round.
    testsupport::TestStore s(engine);
    s.banco().exec("update sistema set cnpj=?, uf=?", {QStringLiteral("12345678000195"), QStringLiteral("SP")});
    store::SettingsRecord r = parties::queries::defaultConfNf();
    r.insert(QStringLiteral("Certificado"), pki.storeCertificate());
    r.insert(QStringLiteral("CertificadosCA"), pki.authority());
    r.insert(QStringLiteral("URLDistribuicaoDFe"), server.url());
    store::SettingsFile(parties::queries::nfeSettingsFile(s.workdir()), {}).write(r);
    inbox::SearchOptions o = inbox::storeOptions(s.dm());
    if (files)
        o.guardaXml = intake::localImportServices(s.dm().pastadados()).guardaCopia;
    parties::queries::A1Certificate certificado;
    testsupport::ScriptedPrompts prompts;
    prompts.secrets << testsupport::TestCertificates::password();
    QElapsedTimer t;
    t.start();
    // --replay-only skips the round (for a profile of the program's own work).
    const inbox::SearchResult round = args.contains(QStringLiteral("--replay-only"))
        ? inbox::SearchResult{.chegados = QList<inbox::ArrivedDocument>(documents), .lotes = 1}
        : inbox::findDocuments(s.banco(), o, certificado, prompts);
    const qint64 total = t.elapsed();
    const long rssAfter = peakRssMb();
    if (round.chegados.size() != documents) {
        out << "the round stored " << round.chegados.size() << " documents\n";
        return 1;
    }

    // 2. The same answers, read and stored without the network.
    QList<QByteArray> answers;
    for (int first = 0; first < documents; first += batch)
        answers << server.batchAnswer(first);
    testsupport::TestStore replay(engine);
    replay.banco().exec("insert into caixanfensu (cnpjbase, ultnsu, maxnsu, estacao) values (?,?,?,?)",
                        {base, inbox::nsuText(0), inbox::nsuText(0), QStringLiteral("BENCH")});
    const auto keepReplay = files ? intake::localImportServices(replay.dm().pastadados()).guardaCopia : nullptr;
    qint64 own = 0;
    for (const QByteArray& answer : answers) {
        t.restart();
        const inbox::DistributionAnswer ret = inbox::readDistributionAnswer(answer);
        inbox::NsuPosition p{ret.ultNSU, ret.maxNSU, ret.cStat, ret.xMotivo, 0, std::nullopt, 0};
        inbox::keepBatch(replay.banco(), base, QStringLiteral("BENCH"), ret.documentos, p, keepReplay, 0);
        own += t.nsecsElapsed();
    }

    testsupport::TestStore b(engine);
    const auto keep = intake::localImportServices(b.dm().pastadados()).guardaCopia;
    qint64 bare = 0;
    for (int first = 0; first < documents; first += batch) {
        t.restart();
        store::Transaction tx(b.banco());
        store::PreparedQuery insert =
            b.banco().prepare(QStringLiteral("insert into caixanfe (chave, cnpjbase, nsu, situacao) values (?,?,?,?)"));
        for (int i = first; i < std::min(documents, first + batch); ++i) {
            const QByteArray xml = inbox::descompactaDocZip(packed.at(i));
            const QString key = DistributionServer::key(i + 1);
            if (xml.isEmpty() || (files && full(i + 1) && !keep(store::kept::purchaseXml(key), xml)))
                return 1;
            insert.run({key, base, inbox::nsuText(i + 1), QStringLiteral("resumo")});
        }
        b.banco().exec(QStringLiteral("update caixanfensu set ultnsu=? where cnpjbase=?"), {inbox::nsuText(first + batch), base});
        tx.commit();
        bare += t.nsecsElapsed();
    }

    const int batches = int(answers.size());
    const double ownMs = double(own) / 1e6 / batches;
    const double bareMs = double(bare) / 1e6 / batches;
    out << "engine " << testsupport::engineName(engine) << ", " << documents << " documents in " << round.lotes
        << " batches" << (files ? "" : ", no files kept") << "\n";
    out << "round over TLS: " << total << " ms, of which in the exchanges " << round.msNaRede << " ms ("
        << QString::number(double(total - round.msNaRede) / round.lotes, 'f', 2) << " ms a batch outside them)\n";
    out << "read and store a batch (replay): " << QString::number(ownMs, 'f', 2) << " ms\n";
    out << "bare unpack-and-insert a batch: " << QString::number(bareMs, 'f', 2) << " ms\n";
    out << "ratio: " << QString::number(ownMs / bareMs, 'f', 2) << "x (target <= 1.5x)\n";
    out << "peak RSS: " << rssBefore << " MB with the service's documents loaded, " << rssAfter
        << " MB after the round\n";
    return 0;
}
