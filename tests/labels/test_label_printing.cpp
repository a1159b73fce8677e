/*
 * Drives label printing end to end against a CUPS test server that is started once for the whole
 * class. It covers the library call imprimeetiqueta, the catalogue loop printWholeCatalogue and
 * the talvora-cli "label" and "printers" commands. Each test builds its own store, mostly holding
 * the worked-example model and product, and compares what reached a queue or a file with the
 * expected spool bytes. The server lives across tests and keeps every job, so each test notes the
 * job count first and looks only at the jobs after it. Failures are checked by exception type and
 * exact message, and for the command line by exit status and standard error.
 */
#include "labels/Imprimeetiqueta.h"
#include "labels/RawPrint.h"
#include "store/sql/StoreError.h"
#include "support/CliRun.h"
#include "support/CupsTestServer.h"
#include "support/LabelRows.h"
#include "support/TestStore.h"

#include <QFile>
#include <QTest>

using store::Engine;
using testsupport::CupsTestServer;

namespace {

// Expected spool for model 1 and product 1, one copy; the 0015 and 0050 in its record are the
// element's Vertical 5 and Horizontal 30 plus the model's ETQ_PY 10 and ETQ_PX 20.
const QByteArray workedExample("\x02L\r\r\n\x02m\r\r\nH12\r\nD11\r\n121100000150050ABC\r\r\n"
                               "\x02j\r\r\nQ0001\r\r\nE\r\r\n\x02" "f220\r\r\n\x02Q\r\r\n");

// The worked example's model (1) and a product (1) to print it for.
void addWorkedExample(store::Database& banco)
{
    // Model 1 prints only the literal ABC; the accented description is there for models that print
    // field 1, as realQueue's model 2 does.
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"descricao", "AÇÚCAR CRISTAL"}});
    testsupport::addLabelModel(banco, 1, {{"ETQ_PY", 10}, {"ETQ_PX", 20}});
    testsupport::addLabelElement(banco, 1,
                                 {{"operacao", 0}, {"Orientacao", 0}, {"fonte", "2"}, {"MultiplicadorH", 1},
                                  {"MultiplicadorV", 1}, {"SubFonte", 0}, {"Vertical", 5}, {"Horizontal", 30},
                                  {"dado_fonte", 0}, {"dado_literal", "ABC"}});
}

// Prepends --workdir so that each command-line run opens this test's store.
QStringList cli(const testsupport::TestStore& store, const QStringList& args)
{
    return QStringList{"--workdir", store.workdir()} + args;
}

}  // namespace

class LabelPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A single server serves every test in the class; if it fails to start, its log is shown
        // in the failure.
        server_ = std::make_unique<CupsTestServer>();
        QVERIFY2(server_->running(), qPrintable(server_->log()));
    }
    void cleanupTestCase() { server_.reset(); }

    // The queue receives the spool byte for byte, named as every label job is; letters
    // beyond ASCII go once in the workstation's code page.
    void realQueue_data() { testsupport::addEngineRows(); }
    void realQueue()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addWorkedExample(store.banco());
        testsupport::addLabelModel(store.banco(), 2, {});
        testsupport::addLabelElement(store.banco(), 2, {{"operacao", 0}, {"fonte", "2"}, {"dado_fonte", 1},
                                                        {"dado_campo", 1}});
        testsupport::insertRow(store.banco(), "etiq2", {{"codigo", 1}, {"dado", "descricao"}, {"DataType", 0}});

        // The server still holds jobs from earlier tests, so only jobs past this count belong to
        // this test.
        const qsizetype before = server_->jobs().size();
        labels::imprimeetiqueta(store.banco(), {1, 1, 1, std::nullopt}, CupsTestServer::queue);
        // Model 2's only element reads field 1, which etiq2 row 1 names as descricao, and asks for
        // three copies, which should appear as Q0003.
        labels::imprimeetiqueta(store.banco(), {2, 1, 3, std::nullopt}, CupsTestServer::queue);
        const auto jobs = server_->jobs().mid(before);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs.at(0).title, labels::nomeDocumento);
        QCOMPARE(jobs.at(0).bytes, workedExample);
        // The two models' jobs reach the queue under different titles.
        QCOMPARE(jobs.at(1).title, QString("CADASTROS - Documento"));
        // Ç and Ú each arrive as a single byte, not as a multibyte sequence.
        QVERIFY(jobs.at(1).bytes.contains("A\xC7\xDA" "CAR CRISTAL\r\r\n"));
        QVERIFY(jobs.at(1).bytes.contains("\r\nQ0003\r\r\n"));
    }

    void unknownQueue()
    {
        testsupport::TestStore store(Engine::SQLite);
        addWorkedExample(store.banco());
        const qsizetype before = server_->jobs().size();
        const QList<std::pair<QString, QString>> unknown{
            {"naoexiste", "Impressora não encontrada: \"naoexiste\" não está instalada neste computador."},
            {"", "Impressora não encontrada: nenhuma impressora de etiquetas foi escolhida."}};
        // A name that no queue has and an empty name both raise PrinterNotFound before anything is
        // sent, each with its own message.
        for (const auto& [fila, said] : unknown) {
            try {
                labels::imprimeetiqueta(store.banco(), {1, 1, 1, std::nullopt}, fila);
                QFAIL("printed to a queue that does not exist");
            } catch (const labels::PrinterNotFound& e) {
                QCOMPARE(e.message(), said);
            }
        }
        // Neither refused attempt left a job on the server.
        QCOMPARE(server_->jobs().size(), before);

        // A queue that takes no job: the failure is reported, not taken as printed.
        try {
            // stoppedQueue exists but takes no job, so the failure comes back as StoreError rather
            // than PrinterNotFound.
            labels::imprimeetiqueta(store.banco(), {1, 1, 1, std::nullopt}, CupsTestServer::stoppedQueue);
            QFAIL("a refused job was taken as printed");
        } catch (const store::StoreError& e) {
            QVERIFY2(e.message().startsWith("Falha ao imprimir a etiqueta"), qPrintable(e.message()));
        }
    }

    // One label a product, deleted ones left out; a queue that fails says how many went out.
    void wholeCatalogue_data() { testsupport::addEngineRows(); }
    void wholeCatalogue()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addWorkedExample(store.banco());
        testsupport::insertRow(store.banco(), "produtos", {{"codigo", 2}, {"descricao", "SAL"}, {"apagado", false}});
        // Product 1 leaves apagado unset and product 2 sets it false; only product 3, marked
        // apagado, is skipped, so two labels are expected.
        testsupport::insertRow(store.banco(), "produtos", {{"codigo", 3}, {"descricao", "VELHO"}, {"apagado", true}});
        const qsizetype before = server_->jobs().size();
        QList<std::pair<int, int>> heard;
        // The callback is heard once per label with the count so far and the total, here (1,2)
        // then (2,2); it returns true each time.
        const int feitas = labels::printWholeCatalogue(store.banco(), 1, CupsTestServer::queue, [&](int f, int total) {
            heard.append({f, total});
            return true;
        });
        QCOMPARE(feitas, 2);
        QCOMPARE(heard, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
        QCOMPARE(server_->jobs().size(), before + 2);

        try {
            // The first label already fails on the refusing queue, so the message counts 0 of the
            // 2 labels as printed.
            labels::printWholeCatalogue(store.banco(), 1, CupsTestServer::stoppedQueue, [](int, int) { return true; });
            QFAIL("a refused job was taken as printed");
        } catch (const store::StoreError& e) {
            QVERIFY2(e.message().startsWith("Falha ao imprimir a etiqueta"), qPrintable(e.message()));
            QVERIFY2(e.message().endsWith(" (0 de 2 etiquetas impressas)"), qPrintable(e.message()));
        }
    }

    void commandLine_data() { testsupport::addEngineRows(); }
    void commandLine()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        addWorkedExample(store.banco());
        QTemporaryDir out;
        const QString file = out.filePath("etiqueta.prn");

        // --output writes the spool to a file instead of a queue, and the file must match the
        // worked example byte for byte.
        auto run = testsupport::runCli(cli(store, {"label", "1", "1", "--output", file}));
        QCOMPARE(run.status, 0);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), workedExample);

        const qsizetype before = server_->jobs().size();
        // --printer sends the same bytes to a named queue as exactly one new job.
        run = testsupport::runCli(cli(store, {"label", "1", "1", "--printer", CupsTestServer::queue}));
        QCOMPARE(run.status, 0);
        QCOMPARE(server_->jobs().size(), before + 1);
        QCOMPARE(server_->jobs().last().bytes, workedExample);

        // The workstation's printer is "Generica" until the label window chooses one.
        run = testsupport::runCli(cli(store, {"label", "1", "1"}));
        // Without --printer the workstation's stored printer is used, and no queue of that name
        // exists, so the run exits with status 1 and points to the printers command.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QString("Impressora não encontrada: \"Generica\" não está instalada neste computador.\n"
                                            "Informe a fila com --printer FILA; \"talvora-cli printers\" lista as instaladas."));

        // Too many copies and an unknown product 99 each end with status 1 and a message; leaving
        // out the product number ends with status 2.
        run = testsupport::runCli(cli(store, {"label", "1", "1", "--copies", "12345", "--output", file}));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), labels::msgQuantidadeInvalida);
        run = testsupport::runCli(cli(store, {"label", "1", "99", "--output", file}));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.trimmed(), QString("Produto não encontrado: 99"));
        run = testsupport::runCli(cli(store, {"label", "1"}));
        QCOMPARE(run.status, 2);

        // Listing queues is run without --workdir; both of the test server's queues must appear,
        // in this order.
        run = testsupport::runCli({"printers"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines(), (QStringList{CupsTestServer::queue, CupsTestServer::stoppedQueue}));
    }

private:
    // Owned by the test object so that one server outlives every test; cleanupTestCase resets it.
    std::unique_ptr<CupsTestServer> server_;
};

QTEST_GUILESS_MAIN(LabelPrintingTest)
#include "test_label_printing.moc"
