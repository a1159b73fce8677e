/*
 * Qt tests for splitting a purchase into installments. One path splits by a stored plan and writes
 * `compra2` rows with generated identifiers. Another works out a provisional split that is only
 * returned. A third saves and deletes single installments from the editor. Purchases come from the
 * import fixture through `purchaseOf100`, plans are added to `desdobra` with `addPlan`, and
 * `installments` prints the `compra2` rows as text so whole splits can be compared at once.
 * Questions and messages go through `ScriptedPrompts`, which answers in a set order and records
 * what it was asked.
 */
#include "purchases/installments/Desdobrar.h"
#include "purchases/installments/InstallmentEdit.h"
#include "purchases/installments/ProvisionalSplit.h"
#include "store/helpers/Gtin.h"
#include "support/PurchaseFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

using testsupport::TestStore;

namespace {

// A purchase of total 100 issued 2024-01-10 with document 123 and two imported installments.
int purchaseOf100(TestStore& s)
{
    // The two imported installments exist so the tests can show that a split replaces them.
    testsupport::Invoice inv;
    inv.dups = {{QStringLiteral("001"), QStringLiteral("2024-02-01"), QStringLiteral("50.00")},
                {QStringLiteral("002"), QStringLiteral("2024-03-01"), QStringLiteral("50.00")}};
    const int numero = testsupport::importPurchase(s.dm(), inv);
    // The total of 100, the emission date and document 123 are set after the import, and the
    // expected dues and titles are derived from them.
    s.banco().exec(QStringLiteral("update compra set ICMS_VlNF=100,emissao='2024-01-10',documento='123' where numero=?"),
                   {numero});
    return numero;
}

// The values are substituted as text, not bound, so a caller can pass `null` for the number of
// installments.
void addPlan(TestStore& s, int codigo, const QString& parcelas, int periodo, int partida)
{
    s.banco().exec(QStringLiteral("insert into desdobra (codigo,descricao,parcelas,periodo,partida) values "
                                  "(%1,'PLANO',%2,%3,%4)")
                       .arg(codigo)
                       .arg(parcelas)
                       .arg(periodo)
                       .arg(partida));
}

QStringList installments(TestStore& s, int numero)
{
    // Rows are ordered by title so the comparison does not depend on insertion order.
    QSqlQuery q = s.banco().exec(
        QStringLiteral("select dup,venc,valor,pgto from compra2 where numero=? order by dup"), {numero});
    QStringList rows;
    // Each row prints as title, ISO due date, value to five decimals and the paid flag (0 or 1).
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate))
                    .arg(q.value(2).toDouble(), 0, 'f', 5)
                    .arg(q.value(3).toBool());
    return rows;
}

}  // namespace

class InstallmentsTest : public QObject {
    Q_OBJECT
private slots:
    void splitByPlan_data() { testsupport::addEngineRows(); }
    void splitByPlan()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = purchaseOf100(s);
        // Branch 7 and a counter of 41 set the identifiers checked below.
        s.banco().exec(QStringLiteral("update sistema set filial=7,CR_Numero_sequencial=41"));
        addPlan(s, 1, QStringLiteral("3"), 30, 0);
        // Plan 1 gives three installments 30 days apart, starting on the emission date. 100 / 3 is
        // written as 33.33333 each, and the titles are the document followed by /1, /2 and /3.
        QVERIFY(purchases::desdobrar(s.dm().workspace(), numero, 1));
        // 30 days after the emission is 2024-02-09, and 60 days after, in a leap year, is
        // 2024-03-10. The two imported rows are gone.
        QCOMPARE(installments(s, numero),
                 QStringList({QStringLiteral("123/1 2024-01-10 33.33333 0"), QStringLiteral("123/2 2024-02-09 33.33333 0"),
                              QStringLiteral("123/3 2024-03-10 33.33333 0")}));
        // Consecutive identifiers: 59, branch 07, the counter, a check digit.
        QSqlQuery q = s.banco().exec(QStringLiteral("select id from compra2 where numero=? order by dup"), {numero});
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        QCOMPARE(ids.size(), 3);
        for (int k = 0; k < 3; ++k) {
            // Counter 41 gives 42, 43 and 44, padded to eight digits after 59 and branch 07.
            // `validagtin` then checks the check digit on the end.
            QVERIFY(ids[k].startsWith(QStringLiteral("5907%1").arg(42 + k, 8, 10, QLatin1Char('0'))));
            QVERIFY(store::validagtin(ids[k]));
        }
        // The split leaves no script behind in the temp folder.
        QVERIFY(QDir(s.dm().tempFolder()).entryList({QStringLiteral("baixa_compra_*")}).isEmpty());
    }

    // The installment's line as the split script has always had it.
    void installmentLine()
    {
        // The value is cut to five decimals, the apostrophe in the title is doubled, and the
        // installment is written unpaid.
        QCOMPARE(store::sql::literalText(purchases::installmentLine(12, QStringLiteral("D'1/2"),
                                                                    QStringLiteral("5900100000019"), QDate(2024, 2, 9),
                                                                    store::Decimal(33.333333333))),
                 QStringLiteral("insert into compra2 (numero,dup,id,venc,valor,pgto) "
                                "values(12,'D''1/2','5900100000019','2024-02-09',33.33333,false);"));
    }

    void planEdges_data() { testsupport::addEngineRows(); }
    void planEdges()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = purchaseOf100(s);
        // A plan with no count, a period of 0 and a start of 5 days.
        addPlan(s, 2, QStringLiteral("null"), 0, 5);
        // Plan 99 does not exist, so the split fails and the imported installments stay.
        QVERIFY(!purchases::desdobrar(s.dm().workspace(), numero, 99));
        QCOMPARE(installments(s, numero).size(), 2);  // an unknown plan changes nothing
        QVERIFY(purchases::desdobrar(s.dm().workspace(), numero, 2));
        // A null count gives one installment of the whole total, due 5 days after emission.
        QCOMPARE(installments(s, numero), QStringList{QStringLiteral("123/1 2024-01-15 100.00000 0")});
    }

    void provisionalSplit_data()
    {
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("cccompra");
        QTest::addColumn<QStringList>("rows");
        // The provisional split rounds to centavos. The first installment takes the difference:
        // 33.33 × 2 = 66.66, leaving 33.34.
        QTest::newRow("3x30 of 100") << QStringLiteral("3") << 100.0 << QStringLiteral("null")
                                     << QStringList{QStringLiteral("123-01 2024-01-10 33.34 2"),
                                                    QStringLiteral("123-02 2024-02-09 33.33 2"),
                                                    QStringLiteral("123-03 2024-03-10 33.33 2")};
        // 100 / 6 rounds to 16.67. Five of those make 83.35, so the first gives back and gets
        // 16.65. The cost centre is the store's cccompra of 9.
        QTest::newRow("rounding up: first gives back") << QStringLiteral("6") << 100.0 << QStringLiteral("9")
                                                       << QStringList{QStringLiteral("123-01 2024-01-10 16.65 9"),
                                                                      QStringLiteral("123-02 2024-02-09 16.67 9"),
                                                                      QStringLiteral("123-03 2024-03-10 16.67 9"),
                                                                      QStringLiteral("123-04 2024-04-09 16.67 9"),
                                                                      QStringLiteral("123-05 2024-05-09 16.67 9"),
                                                                      QStringLiteral("123-06 2024-06-08 16.67 9")};
        // A null count gives a single installment of the full total. With cccompra null, the cost
        // centre is 2.
        QTest::newRow("no count: one") << QStringLiteral("null") << 80.5 << QStringLiteral("null")
                                       << QStringList{QStringLiteral("123-01 2024-01-10 80.50 2")};
    }
    void provisionalSplit()
    {
        QFETCH(QString, parcelas);
        QFETCH(double, total);
        QFETCH(QString, cccompra);
        QFETCH(QStringList, rows);
        TestStore s(store::Engine::SQLite);
        // Splicing the text in lets a row pass the bare word `null`.
        s.banco().exec(QStringLiteral("update sistema set cccompra=") + cccompra);
        addPlan(s, 4, parcelas, 30, 0);
        QStringList got;
        for (const auto& p : purchases::splitProvisionally(s.banco(), 4, QStringLiteral("123"), QDate(2024, 1, 10), store::Decimal(total)))
            got << QStringLiteral("%1 %2 %3 %4").arg(p.dup, p.venc.toString(Qt::ISODate)).arg(p.valor, 0, 'f', 2).arg(p.cc);
        QCOMPARE(got, rows);
        // Plan code 0 gives an empty list.
        QVERIFY(purchases::splitProvisionally(s.banco(), 0, QStringLiteral("1"), QDate(2024, 1, 10), store::Decimal(10)).isEmpty());
    }

    void saveAndDelete_data() { testsupport::addEngineRows(); }
    void saveAndDelete()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into desdobra (codigo,parcelas) values (1,1)"));
        const int numero = purchaseOf100(s);
        s.banco().exec(QStringLiteral("delete from compra2"));
        testsupport::ScriptedPrompts empty;
        // With nothing selected, deleting fails and only `msgSemParcela` is shown.
        QVERIFY(!purchases::deleteInstallment(s.banco(), empty, numero, purchases::SelectedInstallment{}));
        QCOMPARE(empty.messages, QStringList{purchases::msgSemParcela});

        // A new installment saved as the editor starts it: no title, today, 0, the cash account.
        const QString id = purchases::saveInstallment(s.banco(), numero, {QString(), QDate::currentDate(), store::Decimal(0), QString(), false, 1, QString()},
                                                   std::nullopt);
        // Identifiers come from the same generator as the split's, so they start with 59.
        QVERIFY(id.startsWith(QStringLiteral("59")));
        // A second save gives a different identifier.
        const QString other = purchases::saveInstallment(
            s.banco(), numero, {QStringLiteral("X'1"), QDate(2024, 5, 1), store::Decimal(12.5), QStringLiteral("PIX"), true, 3, QString()},
            std::nullopt);
        QVERIFY(other != id);
        QSqlQuery q = s.banco().exec(QStringLiteral("select dup,venc,valor,conta from compra2 where id=?"), {id});
        QVERIFY(q.next());
        // An empty title is stored as null, not as an empty string.
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toDate(), QDate::currentDate());
        QCOMPARE(q.value(2).toDouble(), 0.0);
        // The `conta` value of 1 passed by the editor is stored as given.
        QCOMPARE(q.value(3).toInt(), 1);
        q.finish();

        // Changing keeps the identifier; deleting takes that row only.
        purchases::saveInstallment(s.banco(), numero, {QStringLiteral("A/1"), QDate(2024, 6, 1), 7, {}, false, 1, id},
                                purchases::SelectedInstallment{id, {}, {}});
        // Saving with the selected identifier updates that row instead of inserting a new one.
        QCOMPARE(s.banco().scalar(QStringLiteral("select dup from compra2 where id=?"), {id}).toString(),
                 QStringLiteral("A/1"));
        // `no` answers the delete question with no, and `yes` answers with yes.
        testsupport::ScriptedPrompts no({false}), yes({true});
        // A declined question deletes nothing.
        QVERIFY(!purchases::deleteInstallment(s.banco(), no, numero, purchases::SelectedInstallment{id, {}, {}}));
        QVERIFY(purchases::deleteInstallment(s.banco(), yes, numero, purchases::SelectedInstallment{id, {}, {}}));
        // The question is asked once for the confirmed delete.
        QCOMPARE(yes.questions, QStringList{purchases::perguntaApagarParcela});
        // Only the edited row was deleted, so the other save's X'1 remains and the table holds one
        // row.
        QCOMPARE(s.banco().scalar(QStringLiteral("select dup from compra2 where numero=?"), {numero}).toString(),
                 QStringLiteral("X'1"));
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra2")).toInt(), 1);
    }
};

QTEST_MAIN(InstallmentsTest)
#include "test_installments.moc"
