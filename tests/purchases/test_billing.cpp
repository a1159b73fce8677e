/*
 * Tests, on every engine from testsupport::engines(), the path that turns posted express purchases
 * into payables. PostedPurchaseList lists the May purchases by kind, billing state and supplier
 * for one workstation; toggleMark and markAll keep that workstation's marks in compra3; acerto
 * builds the note, total, document and date from the marked rows; finaliza writes the installments
 * to cp under a new movement number. Each test starts from a fresh TestStore filled by
 * addPostedPurchases. snapshot shows that refused calls leave the tables unchanged, and
 * ScriptedPrompts records the messages and questions so refusals can be checked by their text.
 */
#include "purchases/billing/Acerto.h"
#include "purchases/billing/BilledPayables.h"
#include "purchases/billing/BillingScript.h"
#include "purchases/billing/Faturar.h"
#include "purchases/billing/Marks.h"
#include "purchases/lists/PostedPurchases.h"
#include "store/helpers/InternalCodes.h"
#include "store/sql/Flag.h"
#include "support/PostedPurchases.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace purchases;
using lists::Financeiro;
using lists::PurchasesFilter;
using lists::PostedPurchaseList;
using lists::PurchaseKind;
using store::Engine;
using testsupport::TestStore;

// These declarations let the enums serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(PurchaseKind)
Q_DECLARE_METATYPE(Financeiro)

namespace {

// Two workstation names. Marks are stored per name, so A and B can mark the same purchase
// independently.
const QString A = QStringLiteral("CAIXA-A");
const QString B = QStringLiteral("CAIXA-B");

// With no arguments the filter covers the fixture's 1 to 31 May for every kind, every billing
// state and every supplier; a nullopt supplier means no supplier restriction.
PurchasesFilter maio(PurchaseKind tipo = PurchaseKind::Tudo, Financeiro financeiro = Financeiro::Tudo,
                   std::optional<int> fornecedor = std::nullopt)
{
    return {testsupport::maio1, testsupport::maio31, fornecedor, tipo, financeiro};
}

// Keeps the rows' order, so comparing against a list also checks how the list is sorted.
QList<int> numeros(const QList<QSqlRecord>& rows)
{
    QList<int> n;
    for (const QSqlRecord& r : rows)
        n << r.value(QStringLiteral("numero")).toInt();
    return n;
}

// Reads compra3 directly rather than through a filter, which is why purchase 7, outside May, still
// shows up here.
QList<int> marcasDe(store::Database& banco, const QString& terminal)
{
    QList<int> n;
    for (const QSqlRecord& r :
         banco.rows(QStringLiteral("select numero from compra3 where nome_terminal=? order by numero"), {terminal}))
        n << r.value(0).toInt();
    return n;
}

// What billing may change, as one text to compare before and after.
QString snapshot(store::Database& banco)
{
    QString out;
    // The four queries cover the payables, the billed flag, the marks and both counters in
    // sistema. A newline separates one query's output from the next.
    for (const char* sql : {"select nro,codigo,numero,documento,valor,movimento from cp order by nro",
                            "select numero,lctofinanceiro from compra order by numero",
                            "select numero,nome_terminal from compra3 order by numero,nome_terminal",
                            "select movimento,CR_Numero_sequencial from sistema"}) {
        QSqlQuery q = banco.exec(QLatin1String(sql));
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                out += q.value(c).toString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// The braced list is evaluated left to right, so ++i runs before addMonths(i). parcelas({100,
// 250}) gives D3-1 due 2026-07-05 for 100 and D3-2 due 2026-08-05 for 250.
QList<ProvisionalInstallment> parcelas(std::initializer_list<double> valores)
{
    QList<ProvisionalInstallment> p;
    int i = 0;
    for (double v : valores)
        p.append({QStringLiteral("D3-%1").arg(++i), QDate(2026, 6, 5).addMonths(i), v});
    return p;
}

// A billing request from workstation A, dated 6 May 2026, with the note "NOTA" and supplier 1
// unless another is given.
billing::Faturamento faturamento(QList<int> compras, QList<ProvisionalInstallment> p, int fornecedor = 1)
{
    return {compras, A, QDate(2026, 5, 6), fornecedor, QStringLiteral("NOTA"), p};
}

// A signature check that always grants, for tests where signing is not under test.
const Permission assinado = [](int) { return true; };

}  // namespace

// Every slot that has a _data companion runs once per engine, with rows named after the engine and
// the case.
class BillingTest : public QObject {
    Q_OBJECT
private slots:
    // Each filter and its combinations; express and pending together list exactly the
    // purchases that can be marked. Other months and open purchases are never listed.
    void filters_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<PurchaseKind>("tipo");
        QTest::addColumn<Financeiro>("financeiro");
        QTest::addColumn<int>("fornecedor");
        QTest::addColumn<QList<int>>("listed");
        for (Engine e : testsupport::engines()) {
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                       << e;
            };
            // From these rows, 1 is normal and billed, 4 is express and billed, 2, 3 and 5 are
            // express and pending, and only 5 belongs to supplier 2.
            row("all") << PurchaseKind::Tudo << Financeiro::Tudo << 0 << QList<int>{1, 2, 3, 4, 5};
            row("express pending") << PurchaseKind::Expressa << Financeiro::Pendentes << 0 << QList<int>{2, 3, 5};
            row("normal") << PurchaseKind::Normal << Financeiro::Tudo << 0 << QList<int>{1};
            row("billed") << PurchaseKind::Tudo << Financeiro::Lancada << 0 << QList<int>{1, 4};
            row("supplier 2") << PurchaseKind::Tudo << Financeiro::Tudo << 2 << QList<int>{5};
            row("express billed of supplier 1") << PurchaseKind::Expressa << Financeiro::Lancada << 1 << QList<int>{4};
        }
    }
    void filters()
    {
        QFETCH(Engine, engine);
        QFETCH(PurchaseKind, tipo);
        QFETCH(Financeiro, financeiro);
        QFETCH(int, fornecedor);
        QFETCH(QList<int>, listed);
        TestStore s(engine);
        testsupport::addPostedPurchases(s.banco());
        // In the data, a supplier of 0 stands for no supplier filter and becomes nullopt.
        const PostedPurchaseList lista(s.banco(), maio(tipo, financeiro, fornecedor ? std::optional(fornecedor) : std::nullopt), A);
        QCOMPARE(numeros(lista.all()), listed);
        // Paged from either end, the list is the same.
        QCOMPARE(numeros(lista.pageAfter({}, 2)), listed.mid(0, 2));
        if (listed.size() > 2)
            QCOMPARE(numeros(lista.pageAfter(lista.pageAfter({}, 2).last(), 10)), listed.mid(2));
        // pageBefore from an empty cursor walks back from the end and returns rows newest first,
        // so the list is reversed before comparing.
        QList<int> back = numeros(lista.pageBefore({}, 10));
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, listed);
    }

    void sums_data() { testsupport::addEngineRows(); }
    void sums()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        testsupport::addPostedPurchases(s.banco());
        // The 580 total is the 400 of the pending express purchases 2, 3 and 5 plus 180 for the
        // billed purchases 1 and 4.
        const auto somas = PostedPurchaseList(s.banco(), maio(), A).somas();
        QCOMPARE(somas.total, store::Decimal(580));
        QCOMPARE(somas.produtos, store::Decimal(530));
        QCOMPARE(somas.frete, store::Decimal(5));
        QCOMPARE(somas.seguro, store::Decimal());
        QCOMPARE(PostedPurchaseList(s.banco(), maio(PurchaseKind::Expressa, Financeiro::Pendentes), A).somas().total,
                 store::Decimal(400));
    }

    // Marks belong to the workstation: each sees and clears its own; a purchase that is not
    // an unbilled express one is refused and nothing changes.
    void marks_data() { testsupport::addEngineRows(); }
    void marks()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        auto& banco = s.banco();
        testsupport::addPostedPurchases(banco);
        using billing::Marcacao;
        // A marks 2, and B marks 2 and 3, so the later sums can tell the two workstations apart.
        QCOMPARE(billing::toggleMark(banco, 2, A), Marcacao::Marcada);
        QCOMPARE(billing::toggleMark(banco, 2, B), Marcacao::Marcada);
        QCOMPARE(billing::toggleMark(banco, 3, B), Marcacao::Marcada);
        const QString before = snapshot(banco);
        // Purchases 1 and 4 are billed, and 6 is the one the refusal tests treat as no longer
        // posted. Each toggle on these must be refused.
        for (int numero : {1, 4, 6, 99})
            QCOMPARE(billing::toggleMark(banco, numero, A), Marcacao::Recusada);
        QCOMPARE(snapshot(banco), before);
        // A has marked only purchase 2, worth 200. B has marked 2 and 3, which gives 200 + 150 =
        // 350.
        QCOMPARE(PostedPurchaseList(banco, maio(), A).sumMarked(), store::Decimal(200));
        QCOMPARE(PostedPurchaseList(banco, maio(), B).sumMarked(), store::Decimal(350));
        QCOMPARE(numeros(PostedPurchaseList(banco, maio(), B).marcadas()), (QList<int>{2, 3}));
        // all() is ordered 1, 2, 3, 4, 5, so index 1 is purchase 2, which A marked, and index 2 is
        // purchase 3, which only B marked.
        QVERIFY(lists::marcada(PostedPurchaseList(banco, maio(), A).all().at(1)));
        QVERIFY(!lists::marcada(PostedPurchaseList(banco, maio(), A).all().at(2)));

        // A second toggle on a mark that already exists removes it.
        QCOMPARE(billing::toggleMark(banco, 2, A), Marcacao::Desmarcada);
        QCOMPARE(billing::toggleMark(banco, 7, A), Marcacao::Marcada);  // outside May
        const PostedPurchaseList expressas(banco, maio(PurchaseKind::Expressa), A);
        // The express list holds 2, 3, 4 and 5. Billed purchase 4 is skipped, so the first call
        // marks 2, 3 and 5 and returns 3. The second call finds nothing left to mark and returns
        // 0.
        QCOMPARE(billing::markAll(banco, expressas), 3);
        QCOMPARE(billing::markAll(banco, expressas), 0);
        QCOMPARE(marcasDe(banco, A), (QList<int>{2, 3, 5, 7}));
        // The sum counts only listed purchases.
        QCOMPARE(expressas.sumMarked(), store::Decimal(400));

        // Clears only A's rows; B's marks on 2 and 3 remain.
        billing::unmarkAll(banco, A);
        QCOMPARE(marcasDe(banco, A), QList<int>());
        QCOMPARE(marcasDe(banco, B), (QList<int>{2, 3}));
    }

    // The note names each marked purchase and the total, dated; stored, it loses what would
    // break the payables' note.
    void note()
    {
        QSqlRecord r;
        // These are the fields of a posted purchase row that acerto and refuseSettling read.
        for (const char* f : {"numero", "documento", "emissao", "ICMS_VlNF", "codigo", "nome"})
            r.append(QSqlField(QLatin1String(f)));
        const auto row = [&r](int numero, const char* doc, QDate emissao, double valor) {
            QSqlRecord x = r;
            x.setValue(QStringLiteral("numero"), numero);
            x.setValue(QStringLiteral("documento"), QLatin1String(doc));
            x.setValue(QStringLiteral("emissao"), emissao);
            x.setValue(QStringLiteral("ICMS_VlNF"), valor);
            x.setValue(QStringLiteral("codigo"), 1);
            x.setValue(QStringLiteral("nome"), QStringLiteral("FORNECEDOR UM"));
            return x;
        };
        // The timestamp is passed in, so the note's "REALIZADO EM" part is fixed.
        const auto a = billing::acerto({row(2, "D2", {2026, 5, 5}, 200), row(3, "D3", {2026, 5, 6}, 1150.5)},
                                       QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)));
        QCOMPARE(a.obs, QStringLiteral("PARCELAMENTO DE COMPRA EXPRESSA \nDOC. Nr.D2 DE 05/05/2026 R$ 200,00\n"
                                       "DOC. Nr.D3 DE 06/05/2026 R$ 1.150,50\n"
                                       "TOTAL R$ 1.350,50 REALIZADO EM 14/12/2026 10:11:12"));
        QCOMPARE(a.compras, (QList<int>{2, 3}));
        // The total is 200 + 1150.5 = 1350.5, compared as a Decimal so there is no floating-point
        // drift.
        QCOMPARE(a.total, store::Decimal::fromSqlText(QStringLiteral("1350.5")).value());
        // Row 3 is both the last row and the one with the latest date, so it supplies the document
        // D3 and the date of 6 May.
        QCOMPARE(a.documento, QStringLiteral("D3"));
        QCOMPARE(a.data, QDate(2026, 5, 6));
        QCOMPARE(a.fornecedor, 1);
        QCOMPARE(billing::noteText(QStringLiteral("Ação/\"x\",\\a\r\nb'")),
                 QStringLiteral("Acao  x   a  b "));
        // An empty selection is refused for having no marks. Rows with different codigo values are
        // refused as coming from different suppliers.
        QCOMPARE(billing::refuseSettling({}), billing::msgSemMarcacao);
        QSqlRecord outro = row(5, "D5", {2026, 5, 8}, 50);
        outro.setValue(QStringLiteral("codigo"), 2);
        QCOMPARE(billing::refuseSettling({row(2, "D2", {2026, 5, 5}, 200), outro}), billing::msgFornecedoresDiferentes);
    }

    // M = 500 and three installments: payables numbered from the payables counter as one
    // block, all under movement 500; the purchases billed and this workstation's marks gone.
    void bills_data() { testsupport::addEngineRows(); }
    void bills()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        auto& banco = s.banco();
        testsupport::addPostedPurchases(banco);
        // Movement 499 and counter 700 make the billing take movement 500 and payables 701 to 703.
        // filial 3 and cccompra '5' reappear as filial and cc on every payable.
        banco.exec(QStringLiteral("update sistema set movimento=499,CR_Numero_sequencial=700,filial=3,cccompra='5'"));
        // A marks 2, 3 and 7, while B marks 2.
        for (int n : {2, 3, 7})
            billing::toggleMark(banco, n, A);
        billing::toggleMark(banco, 2, B);
        // The May filter leaves out 7, so the marked purchases are 2 and 3, with a total of 350.
        const PostedPurchaseList lista(banco, maio(PurchaseKind::Expressa, Financeiro::Pendentes), A);
        const auto a = billing::acerto(lista.marcadas(), QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)));
        QCOMPARE(billing::refuseSettling(lista.marcadas()), QString());
        billing::Faturamento f{a.compras, A, a.data, a.fornecedor, a.obs,
                               splitProvisionally(banco, 1, a.documento, a.data, a.total)};
        QCOMPARE(f.parcelas.size(), 3);
        testsupport::ScriptedPrompts prompts;
        int assinaturas = 0;
        // The signature callback counts its calls. It must never run here, because the
        // installments add up exactly to the total.
        const auto m = billing::finaliza(s.dm().workspace(), prompts, [&](int) { return ++assinaturas, true; }, f);
        QCOMPARE(m, std::optional<qint64>(500));
        QCOMPARE(prompts.messages, QStringList());
        QCOMPARE(prompts.questions, QStringList());
        QCOMPARE(assinaturas, 0);

        const QList<QSqlRecord> cp = banco.rows(QStringLiteral(
            "select nro,codigo,nome,data,descricao,documento,numero,vencimento,valor,juro,multa,obs,movimento,"
            "movimentocaixa,baixado,tipo,cc,id,filial from cp order by nro"));
        QCOMPARE(cp.size(), 3);
        // 350 / 3 = 116.666…, split as 116.66 + 116.67 + 116.67, which adds back to exactly
        // 350.00.
        const QStringList valores{QStringLiteral("116.66"), QStringLiteral("116.67"), QStringLiteral("116.67")};
        for (int i = 0; i < 3; ++i) {
            const QSqlRecord& r = cp[i];
            const auto v = [&r](const char* f) { return r.value(QLatin1String(f)); };
            QCOMPARE(v("nro").toInt(), 701 + i);
            // The installment code combines filial 3 with each payable's nro.
            QCOMPARE(v("numero").toString(), store::installmentCode(3, 701 + i));
            QCOMPARE(v("codigo").toInt(), 1);
            QCOMPARE(v("nome").toString(), QStringLiteral("FORNECEDOR UM"));
            QCOMPARE(v("data").toDate(), QDate(2026, 5, 6));
            QCOMPARE(v("descricao").toString(), QStringLiteral("PARCELA DE COMPRA EXPRESSA EM MASSA"));
            // The documents are the settlement document D3 with a two-digit sequence: D3-01,
            // D3-02, D3-03.
            QCOMPARE(v("documento").toString(), QStringLiteral("D3-0%1").arg(i + 1));
            // The due dates step 30 days from 5 June 2026.
            QCOMPARE(v("vencimento").toDate(), QDate(2026, 6, 5).addDays(30 * i));
            QCOMPARE(store::Decimal::fromSql(v("valor")), store::Decimal::fromSqlText(valores[i]).value());
            // The stored note is the noteText form of the acerto note. The newline after "EXPRESSA
            // " adds a second space, and "/" and "," become spaces.
            QCOMPARE(v("obs").toString(), QStringLiteral("PARCELAMENTO DE COMPRA EXPRESSA  DOC. Nr.D2 DE 05 05 2026 R$ "
                                                         "200 00 DOC. Nr.D3 DE 06 05 2026 R$ 150 00 TOTAL R$ 350 00 "
                                                         "REALIZADO EM 14 12 2026 10:11:12"));
            QCOMPARE(v("movimento").toInt(), 500);
            QVERIFY(v("movimentocaixa").isNull());
            QVERIFY(!store::asBool(v("baixado")));
            QCOMPARE(v("cc").toInt(), 5);
            QCOMPARE(v("filial").toInt(), 3);
            // Summing juro, multa, tipo and id checks that all four are zero in a single
            // comparison.
            QCOMPARE(v("juro").toDouble() + v("multa").toDouble() + v("tipo").toInt() + v("id").toInt(), 0.0);
        }
        QCOMPARE(banco.scalar(QStringLiteral("select movimento from sistema")).toInt(), 500);
        // The payables counter advances by one for each installment written, from 700 to 703.
        QCOMPARE(banco.scalar(QStringLiteral("select CR_Numero_sequencial from sistema")).toInt(), 703);
        QCOMPARE(numeros(PostedPurchaseList(banco, maio(PurchaseKind::Tudo, Financeiro::Lancada), A).all()),
                 (QList<int>{1, 2, 3, 4}));
        // A's marks on 2 and 3 are gone, but 7 stays because it was not billed. B's mark on 2
        // stays as well.
        QCOMPARE(marcasDe(banco, A), QList<int>{7});
        QCOMPARE(marcasDe(banco, B), QList<int>{2});
        // No temporary files named baixar_compra_* are left behind in the temp folder.
        QVERIFY(QDir(s.dm().tempFolder()).entryList({QStringLiteral("baixar_compra_*")}).isEmpty());
    }

    // Every refusal leaves the store as it was; a short split goes on only asked and signed.
    void refusals_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QList<int>>("compras");
        QTest::addColumn<QList<double>>("valores");
        QTest::addColumn<int>("fornecedor");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("signs");
        QTest::addColumn<QStringList>("messages");
        // questions is how many questions were asked. answer is the scripted reply, and signs is
        // what the signature check returns.
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("billed");
        for (Engine e : testsupport::engines()) {
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                       << e;
            };
            const QList<int> doisTres{2, 3};
            row("mixed suppliers") << QList<int>{2, 5} << QList<double>{350} << 1 << true << true
                                   << QStringList{billing::msgFornecedoresDiferentes} << 0 << false;
            // 300 + 50.01 = 350.01 is more than the 350 total of purchases 2 and 3.
            row("over the total") << doisTres << QList<double>{300, 50.01} << 1 << true << true
                                  << QStringList{billing::msgParceladoMaior} << 0 << false;
            // The payables are the purchases' supplier's, whatever code the window shows.
            row("another supplier") << doisTres << QList<double>{350} << 2 << true << true
                                    << QStringList{billing::msgOutroFornecedor} << 0 << false;
            // Code 77 is refused with the same message as a real other supplier.
            row("no such party") << doisTres << QList<double>{350} << 77 << true << true
                                 << QStringList{billing::msgOutroFornecedor} << 0 << false;
            row("no supplier") << doisTres << QList<double>{350} << 0 << true << true
                               << QStringList{billing::msgDadosMinimos} << 0 << false;
            row("nothing split") << doisTres << QList<double>{} << 1 << true << true
                                 << QStringList{billing::msgDadosMinimos} << 0 << false;
            // 300 falls short of 350, so one question is asked. Declining it stops the billing
            // before any signature is sought.
            row("short, declined") << doisTres << QList<double>{300} << 1 << false << true << QStringList() << 1
                                   << false;
            row("short, sign-in refused") << doisTres << QList<double>{300} << 1 << true << false << QStringList()
                                          << 1 << false;
            row("one already billed") << QList<int>{2, 4} << QList<double>{350} << 1 << true << true
                                      << QStringList{billing::msgJaFaturadas} << 0 << false;
            // Purchase 6 gets the same message as the already billed purchase 4.
            row("no longer posted") << QList<int>{2, 6} << QList<double>{350} << 1 << true << true
                                    << QStringList{billing::msgJaFaturadas} << 0 << false;
            row("short, signed") << doisTres << QList<double>{300} << 1 << true << true << QStringList() << 1
                                 << true;
            // 200 + 150 equals the total exactly, so nothing is asked, and answer and signs are
            // never used.
            row("equal") << doisTres << QList<double>{200, 150} << 1 << false << false << QStringList() << 0
                         << true;
        }
    }
    void refusals()
    {
        QFETCH(Engine, engine);
        QFETCH(QList<int>, compras);
        QFETCH(QList<double>, valores);
        QFETCH(int, fornecedor);
        QFETCH(bool, answer);
        QFETCH(bool, signs);
        QFETCH(QStringList, messages);
        QFETCH(int, questions);
        QFETCH(bool, billed);
        TestStore s(engine);
        testsupport::addPostedPurchases(s.banco());
        QList<ProvisionalInstallment> p;
        for (double v : valores)
            p.append({QStringLiteral("T%1").arg(p.size() + 1), QDate(2026, 6, 1), v});
        const QString before = snapshot(s.banco());
        testsupport::ScriptedPrompts prompts({answer});
        QList<int> asked;
        // The callback records the level it is asked for and returns the row's signs value.
        const auto m = billing::finaliza(s.dm().workspace(), prompts, [&](int a) { return asked << a, signs; },
                                         faturamento(compras, p, fornecedor));
        QCOMPARE(m.has_value(), billed);
        QCOMPARE(prompts.messages, messages);
        QCOMPARE(prompts.questions.size(), questions);
        // A signature is sought only after a question has been answered yes, and always at level
        // 250.
        QCOMPARE(asked, questions && answer ? QList<int>{250} : QList<int>());
        if (!billed)
            QCOMPARE(snapshot(s.banco()), before);
        else
            QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), int(p.size()));
        QVERIFY(QDir(s.dm().tempFolder()).entryList({QStringLiteral("baixar_compra_*")}).isEmpty());
    }

    // A billed purchase finds the payables of its billing by its document, issue date and
    // supplier; a document with LIKE's wildcards matches only itself.
    void billedPayables_data() { testsupport::addEngineRows(); }
    void billedPayables()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        auto& banco = s.banco();
        testsupport::addPostedPurchases(banco);
        // The settlement covers purchases 2 and 3, with supplier 1 and document D3 as seen in the
        // note test.
        const auto a = billing::acerto(lists::postedPurchases(banco, {2, 3}, A));
        testsupport::ScriptedPrompts prompts;
        QVERIFY(billing::finaliza(s.dm().workspace(), prompts, assinado,
                                  {a.compras, A, a.data, a.fornecedor, a.obs, parcelas({100, 250})}));
        // Builds a purchase record with only supplier, document and issue date, then runs the
        // billedInstallments query under the condition derived from it, returning each payable's
        // dup.
        const auto found = [&banco](int codigo, const char* documento, const QDate& emissao) {
            QSqlRecord compra;
            for (const char* f : {"codigo", "documento", "emissao"})
                compra.append(QSqlField(QLatin1String(f)));
            compra.setValue(0, codigo);
            compra.setValue(1, QLatin1String(documento));
            compra.setValue(2, emissao);
            const auto c = billing::billedInstallmentsCondition(compra);
            const auto q = billing::billedInstallments();
            QStringList valores;
            for (const QSqlRecord& r : banco.rows(QStringLiteral("select ") + q.select + QStringLiteral(" from ") +
                                                      q.from + QStringLiteral(" where ") + c.sql +
                                                      QStringLiteral(" order by ") + q.orderBy,
                                                  c.values))
                valores << r.value(QStringLiteral("dup")).toString();
            return valores;
        };
        const QStringList both{QStringLiteral("D3-1"), QStringLiteral("D3-2")};
        // Both purchases of the billing find the same two payables, D3-1 and D3-2.
        QCOMPARE(found(1, "D2", {2026, 5, 5}), both);
        QCOMPARE(found(1, "D3", {2026, 5, 6}), both);
        // The matching is exact: a different supplier, a different issue date or a prefix each
        // find nothing.
        QCOMPARE(found(2, "D3", {2026, 5, 6}), QStringList());
        QCOMPARE(found(1, "D3", {2026, 5, 7}), QStringList());
        QCOMPARE(found(1, "D", {2026, 5, 6}), QStringList());
        // _ and % are matched as literal characters, not as LIKE wildcards.
        QCOMPARE(found(1, "D_", {2026, 5, 6}), QStringList());
        QCOMPARE(found(1, "D%", {2026, 5, 6}), QStringList());
    }

    // A second workstation billing the same purchases finds them billed and writes nothing.
    void billedOnce_data() { testsupport::addEngineRows(); }
    void billedOnce()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        testsupport::addPostedPurchases(s.banco());
        // Opens a second session on the same store, standing in for another workstation.
        auto other = s.openAgain();
        testsupport::ScriptedPrompts first;
        testsupport::ScriptedPrompts second;
        QVERIFY(billing::finaliza(s.dm().workspace(), first, assinado, faturamento({2, 3}, parcelas({350}))));
        const QString after = snapshot(s.banco());
        // Purchase 3 was already billed by the first session, so this attempt is refused and the
        // tables stay as they were.
        QVERIFY(!billing::finaliza(other->workspace(), second, assinado, faturamento({3}, parcelas({350}))));
        QCOMPARE(second.messages, QStringList{billing::msgJaFaturadas});
        QCOMPARE(snapshot(s.banco()), after);
    }
};

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(BillingTest)
#include "test_billing.moc"
