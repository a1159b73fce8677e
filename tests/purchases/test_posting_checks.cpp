// Posting and the invoice's standing: a cancelled or denied invoice is never taken into stock,
// the status query runs when the store asks for it (and a failed one refuses or only warns, as
// the store says), "Confirmação da Operação" follows the posting without ever undoing it, and
// a cancellation that arrives after posting is told once and coloured in the browser.
#include "parties/queries/A1Certificate.h"
#include "parties/queries/QueryError.h"
#include "purchases/lists/NotasCanceladas.h"
#include "purchases/lists/PostedPurchases.h"
#include "purchases/posting/Baixar.h"
#include "store/local/SettingsFile.h"
#include "parties/queries/ConfNf.h"
#include "support/EventServer.h"
#include "support/PurchaseFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/Snapshot.h"
#include "support/StatusServer.h"
#include "support/TestStore.h"

#include <QTest>

using testsupport::ScriptedPrompts;
using testsupport::StatusServer;
using testsupport::TestStore;

namespace {

// Checks the posting of an imported purchase through purchases::baixar under the store's fiscal
// settings, with real services from storeServices talking to local status and event servers, or
// with hand-built FiscalServices. Each test builds its own TestStore and purchase, so no row leaks
// between cases. ScriptedPrompts supplies the answers and the certificate password, and records
// every message and question for the checks. Wherever posting must be refused, the tables in
// tabelas are snapshotted before the call and compared after it, which proves that nothing was
// written. Most tests run once per database engine through their data rows.
const QString chave = testsupport::Invoice{}.chave;

// Queries whose joined results form the snapshot: the purchase's status and movement, product
// quantities, and the row counts of estoque and compra2, which cover everything a posting would
// change.
const QStringList tabelas{
    QStringLiteral("select numero, status, movimento from compra order by numero"),
    QStringLiteral("select codigo, qtde from produtos order by codigo"),
    QStringLiteral("select count(*) from estoque"),
    QStringLiteral("select count(*) from compra2"),
};

// Builds a purchase that is ready to post: a product, the default test Invoice imported as a
// purchase, and an association between that purchase and the product. Returns the purchase's
// numero.
int openPurchase(TestStore& s)
{
    testsupport::addProduct(s.dm(), 10, 5);
    const int numero = testsupport::importPurchase(s.dm(), testsupport::Invoice{});
    testsupport::associate(s.dm(), numero, 1, 10);
    return numero;
}

// The update has no where clause, so all three flags are set on every row of confignf.
void settings(TestStore& s, bool consultar, bool bloquear, bool confirmar)
{
    s.banco().exec(QStringLiteral("update confignf set Compra_Consultar_Situacao=?, Compra_Bloquear_Sem_Consulta=?, "
                                  "Compra_Enviar_Confirmacao=?"),
                   {consultar, bloquear, confirmar});
}

// Runs baixar with a callback that returns true for any number it is given, the boolean argument
// false, and the given services. An empty optional means the posting was refused.
std::optional<QString> post(TestStore& s, ScriptedPrompts& prompts, int numero, const purchases::FiscalServices& f)
{
    return purchases::baixar(s.dm().workspace(), prompts, [](int) { return true; }, numero, false, f);
}

}  // namespace

class PostingChecksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestCertificates> pki_;

private slots:
    // One set of test certificates serves the whole run; the servers and the password prompts all
    // depend on it.
    void initTestCase() { pki_ = std::make_unique<testsupport::TestCertificates>(); }

    // What the status service answers (or that it does not answer), under the store's settings.
    void standingBeforePosting_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QByteArray>("answer");  // empty: nobody listens
        QTest::addColumn<bool>("consultar");
        QTest::addColumn<bool>("bloquear");
        QTest::addColumn<bool>("posted");
        // How many status queries for chave reached the server; a query sent to an unreachable
        // address counts zero.
        QTest::addColumn<int>("queries");
        QTest::addColumn<QString>("message");
        // One cancelled answer serves every engine; its last protocol number is the one the
        // refusal message must quote.
        const QByteArray cancelada = StatusServer::cancelada(chave, "135260000000077", "135260000000001");
        for (const auto engine : testsupport::engines()) {
            const QString e = testsupport::engineName(engine) + QLatin1Char(' ');
            // The status query is on and not blocking, so the cancelled answer alone refuses the
            // posting after exactly one query.
            QTest::newRow(qPrintable(e + "cancelled")) << engine << cancelada << true << false << false << 1
                                                       << purchases::msgBaixaNotaCancelada.arg(
                                                              QStringLiteral(" (protocolo 135260000000001)"));
            QTest::newRow(qPrintable(e + "denied")) << engine << StatusServer::denegada(chave, 302, "135260000000005")
                                                    << true << false << false << 1
                                                    << purchases::msgBaixaNotaDenegada.arg(
                                                           QStringLiteral(" (protocolo 135260000000005)"));
            QTest::newRow(qPrintable(e + "authorised")) << engine << StatusServer::autorizada(chave, "135260000000077")
                                                        << true << false << true << 1 << QString();
            // The query is off, so even a cancellation on the server does not stop the posting,
            // and the server is never asked.
            QTest::newRow(qPrintable(e + "not asked")) << engine << cancelada << false << false << true << 0
                                                       << QString();
            // No service answers, and since blocking is off the posting goes ahead with only a
            // warning.
            QTest::newRow(qPrintable(e + "no answer, warned")) << engine << QByteArray() << true << false << true
                                                               << 0 << purchases::msgBaixaComAviso;
            // The same failed query with blocking on refuses the posting instead.
            QTest::newRow(qPrintable(e + "no answer, refused")) << engine << QByteArray() << true << true << false
                                                                << 0 << purchases::msgBaixaSemConsulta;
        }
    }
    void standingBeforePosting()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QByteArray, answer);
        QFETCH(bool, consultar);
        QFETCH(bool, bloquear);
        QFETCH(bool, posted);
        QFETCH(int, queries);
        QFETCH(QString, message);
        TestStore s(engine);
        const int numero = openPurchase(s);
        settings(s, consultar, bloquear, false);
        StatusServer sefaz(*pki_);
        // With no answer to give, the settings point at a port where nothing listens, so the query
        // fails to connect. Otherwise configure points the store at this server.
        if (answer.isEmpty())
            sefaz.configure(s.workdir(), *pki_,
                            QStringLiteral("https://127.0.0.1:%1/ws").arg(testsupport::closedPort()));
        else
            sefaz.configure(s.workdir(), *pki_);
        sefaz.answer(chave, answer);
        ScriptedPrompts prompts({true, true, true});
        // The A1 certificate asks for its password through the prompts; without this secret the
        // signed query could not be made.
        prompts.secrets << testsupport::TestCertificates::password();
        parties::queries::A1Certificate certificado;
        // These are the services the program really uses, built from the store's settings and the
        // certificate, so the query goes over HTTPS to sefaz.
        const auto fiscais = purchases::storeServices(s.banco(), s.workdir(), certificado, prompts);
        const QString antes = testsupport::snapshot(s.banco(), tabelas);
        const auto movimento = post(s, prompts, numero, fiscais);
        QCOMPARE(movimento.has_value(), posted);
        QCOMPARE(sefaz.queries(chave), queries);
        // An empty expected message means any prompt at all fails the row. The failure text lists
        // the messages joined by '|'.
        if (message.isEmpty())
            QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.join(QLatin1Char('|'))));
        else
            QVERIFY2(prompts.messages.join(QLatin1Char('\n')).contains(message), qPrintable(prompts.messages.join('|')));
        if (!posted) {
            QCOMPARE(testsupport::snapshot(s.banco(), tabelas), antes);
            // The question is never asked of a purchase that cannot be posted.
            QVERIFY(prompts.questions.filter(purchases::perguntaBaixar).isEmpty());
        } else {
            // Status "B" is how the purchase table marks a posted purchase.
            QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra where numero=?"), {numero}).toString(),
                     QStringLiteral("B"));
        }
    }

    // What the inbox already knows refuses without asking anyone, even with no certificate.
    void knownCancellationRefusedOffline_data() { testsupport::addEngineRows(); }
    // The FiscalServices passed are empty, so no query or certificate is available. The refusal
    // must come from the inbox row marked cancelada, and the message therefore carries no
    // protocol.
    void knownCancellationRefusedOffline()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = openPurchase(s);
        s.banco().exec(QStringLiteral("insert into caixanfe (chave, situacao, recebida) values (?, 'cancelada', 0)"),
                       {chave});
        const QString antes = testsupport::snapshot(s.banco(), tabelas);
        ScriptedPrompts prompts({true, true});
        QVERIFY(!post(s, prompts, numero, {}));
        // An exact comparison: the cancellation is the only message, with nothing added after it.
        QCOMPARE(prompts.messages, QStringList{purchases::msgBaixaNotaCancelada.arg(QString())});
        QCOMPARE(testsupport::snapshot(s.banco(), tabelas), antes);
    }

    // An invoice changed after it was signed never enters stock; a matching or absent
    // signature does not stop the posting.
    void signatureBeforePosting_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("assinatura");
        QTest::addColumn<bool>("posted");
        for (const auto engine : testsupport::engines()) {
            const QString e = testsupport::engineName(engine) + QLatin1Char(' ');
            QTest::newRow(qPrintable(e + "changed")) << engine << QStringLiteral("nao-confere") << false;
            QTest::newRow(qPrintable(e + "matching")) << engine << QStringLiteral("confere") << true;
            QTest::newRow(qPrintable(e + "unsigned")) << engine << QStringLiteral("ausente") << true;
        }
    }
    // The signature check reads compraassinatura. Deleting first leaves only the scripted row for
    // this numero.
    void signatureBeforePosting()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, assinatura);
        QFETCH(bool, posted);
        TestStore s(engine);
        const int numero = openPurchase(s);
        s.banco().exec(QStringLiteral("delete from compraassinatura where numero=?"), {numero});
        s.banco().exec(QStringLiteral("insert into compraassinatura (numero, chave, assinatura) values (?, ?, ?)"),
                       {numero, chave, assinatura});
        const QString antes = testsupport::snapshot(s.banco(), tabelas);
        ScriptedPrompts prompts({true, true});
        // Only the "changed" row is refused; "ausente" passes just as "confere" does.
        QCOMPARE(post(s, prompts, numero, {}).has_value(), posted);
        if (!posted) {
            QCOMPARE(prompts.messages, QStringList{purchases::msgBaixaAssinaturaNaoConfere});
            QVERIFY(prompts.questions.filter(purchases::perguntaBaixar).isEmpty());
            QCOMPARE(testsupport::snapshot(s.banco(), tabelas), antes);
        }
    }

    // "Confirmação da Operação" goes after the posting for an invoice of the inbox when the
    // store asks for it; a failure is told and the posting stays.
    void confirmationAfterPosting_data()
    {
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<bool>("inInbox");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("sent");
        QTest::newRow("sent") << true << true << QString() << 1;
        QTest::newRow("setting off") << false << true << QString() << 0;
        QTest::newRow("not from the inbox") << true << false << QString() << 0;
        QTest::newRow("rejected") << true << true << QStringLiteral("Rejeição: Duplicidade de evento") << 1;
        QTest::newRow("no answer") << true << true << QStringLiteral("!Falha na consulta à SEFAZ: tempo esgotado") << 1;
    }
    // The fake confirmation service records each key it receives. An empty failure means success,
    // a leading '!' makes it throw QueryError with the rest of the text, and any other text is
    // returned as the service's rejection.
    void confirmationAfterPosting()
    {
        QFETCH(bool, confirmar);
        QFETCH(bool, inInbox);
        QFETCH(QString, failure);
        QFETCH(int, sent);
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s);
        // The status query is off, so the confirmation call is the only fiscal service that runs.
        settings(s, false, false, confirmar);
        // Only an invoice present in caixanfe counts as coming from the inbox; the "not from the
        // inbox" row leaves it out.
        if (inInbox)
            s.banco().exec(QStringLiteral("insert into caixanfe (chave, situacao, recebida) values (?, 'completa', 0)"),
                           {chave});
        QStringList enviados;
        purchases::FiscalServices fiscais;
        fiscais.confirmaOperacao = [&](const QString& k) {
            enviados << k;
            if (failure.startsWith(QLatin1Char('!')))
                throw parties::queries::QueryError(failure.mid(1));
            return failure;
        };
        ScriptedPrompts prompts({true, true});
        // Posting succeeds in every row, including the failed confirmations, because the
        // confirmation comes after the posting and never undoes it.
        QVERIFY(post(s, prompts, numero, fiscais));
        QCOMPARE(enviados.size(), sent);
        QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra where numero=?"), {numero}).toString(),
                 QStringLiteral("B"));
        if (failure.isEmpty())
            QVERIFY(prompts.messages.isEmpty());
        else
            QCOMPARE(prompts.messages,
                     QStringList{purchases::msgConfirmacaoFalhou.arg(failure.startsWith(QLatin1Char('!')) ? failure.mid(1)
                                                                                                     : failure)});
    }

    // The Confirmação as the program sends it: signed with the store's certificate and registered
    // by the events service; a rejection is told and the posting stays.
    void confirmationSentToTheService_data()
    {
        QTest::addColumn<bool>("rejected");
        QTest::newRow("registered") << false;
        QTest::newRow("rejected") << true;
    }
    // Uses the real services end to end. The status server is configured because storeServices
    // works from the store's settings, though the status query itself is off here.
    void confirmationSentToTheService()
    {
        QFETCH(bool, rejected);
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s);
        settings(s, false, false, true);
        s.banco().exec(QStringLiteral("insert into caixanfe (chave, situacao, recebida) values (?, 'completa', 0)"),
                       {chave});
        StatusServer status(*pki_);
        status.configure(s.workdir(), *pki_);
        testsupport::EventServer eventos(*pki_);
        // A rejection with code 596 must reach the user as "596 - " followed by the service's
        // text.
        if (rejected)
            eventos.rejeita(chave, 596, QStringLiteral("Rejeição: Evento apresentado fora do prazo"));
        // The events URL lives in the NF-e settings file. It is read, changed and written back so
        // the confirmation goes to this local server.
        const QString confnf = parties::queries::nfeSettingsFile(s.workdir());
        store::SettingsRecord r = store::SettingsFile(confnf, {}).read();
        r.insert(QStringLiteral("URLRecepcaoEvento"), eventos.url());
        store::SettingsFile(confnf, {}).write(r);
        ScriptedPrompts prompts({true, true});
        prompts.secrets << testsupport::TestCertificates::password();
        parties::queries::A1Certificate certificado;
        const auto fiscais = purchases::storeServices(s.banco(), s.workdir(), certificado, prompts);
        QVERIFY(post(s, prompts, numero, fiscais));
        // Exactly one event of type 210200 arrives, and its signature verifies against the store's
        // certificate.
        QCOMPARE(eventos.eventos().size(), 1);
        QCOMPARE(eventos.eventos().first().tpEvento, QStringLiteral("210200"));
        QVERIFY(eventos.eventos().first().assinaturaConfere);
        QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra where numero=?"), {numero}).toString(),
                 QStringLiteral("B"));
        if (rejected)
            QCOMPARE(prompts.messages, QStringList{purchases::msgConfirmacaoFalhou.arg(
                                           QStringLiteral("596 - Rejeição: Evento apresentado fora do prazo"))});
        else
            QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messages.join('|')));
        // The event is recorded once in caixanfeevento even when the service rejects it.
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from caixanfeevento where chave=? and evento='210200'"),
                                  {chave}).toInt(),
                 1);
    }

    // A cancellation arriving for a posted purchase: told once (on whichever workstation sees
    // it first), and its row in the browser's list says so.
    void cancellationAfterPostingToldOnce_data() { testsupport::addEngineRows(); }
    // Posts first and only then adds the inbox row marked cancelada and linked to the purchase
    // through compra, so the cancellation arrives after the posting.
    void cancellationAfterPostingToldOnce()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = openPurchase(s);
        ScriptedPrompts prompts({true, true});
        QVERIFY(post(s, prompts, numero, {}));
        s.banco().exec(QStringLiteral("insert into caixanfe (chave, situacao, compra, recebida) "
                                      "values (?, 'cancelada', ?, 0)"),
                       {chave, numero});

        ScriptedPrompts first;
        // Returns the number of cancellations told. The message names the purchase and invoice
        // number 1234 of the default test Invoice.
        QCOMPARE(purchases::lists::warnCancellations(s.banco(), first), 1);
        QCOMPARE(first.messages.size(), 1);
        QVERIFY(first.messages.first().contains(QStringLiteral("Compra %1, nota 1234").arg(numero)));
        // A second connection to the same store sees the cancellation as already told and returns
        // 0, so the record of having told it is kept in the store, not in the first connection.
        auto other = s.openAgain();
        ScriptedPrompts second;
        QCOMPARE(purchases::lists::warnCancellations(other->banco(), second), 0);
        QVERIFY(second.messages.isEmpty());

        // The list is filtered by issue date; using the purchase's own date as both ends of the
        // range makes it the only row.
        const QDate emissao = s.banco().scalar(QStringLiteral("select emissao from compra where numero=?"), {numero}).toDate();
        const purchases::lists::PostedPurchaseList lista(s.banco(), {emissao, emissao}, QStringLiteral("CAIXA"));
        const QList<QSqlRecord> linhas = lista.all();
        QCOMPARE(linhas.size(), 1);
        // invoiceCancelled reads the list row itself; this is what the browser uses to colour the
        // line.
        QVERIFY(purchases::lists::invoiceCancelled(linhas.first()));
    }
};

QTEST_MAIN(PostingChecksTest)
#include "test_posting_checks.moc"
