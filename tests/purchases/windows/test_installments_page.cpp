/*
 * Drives the installments page of a purchase through keys and clicks on an SQLite test store, and
 * checks three things: what the installment editor shows, what reaches the compra2 table, and
 * where focus lands. A Fixture fills the store with fillStore, shows the page, waits until it is
 * active, loads a purchase with mostra and gives the installments focus. Each test then sends keys
 * and text to keyTarget of the page. Pickers and alerts are modal, so they are answered by
 * whenModal callbacks registered before the action that opens them. stored() reads compra2 back as
 * pipe-joined text, so expected rows are compared as plain strings.
 */
#include "purchases/windows/InstallmentEditor.h"
#include "purchases/windows/InstallmentsPage.h"
#include "purchases/windows/Tfrmbuscaforma.h"
#include "purchases/windows/Tfrmbuscapgto.h"
#include "store/helpers/Gtin.h"
#include "store/sql/Assignments.h"
#include "support/Alerts.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/PagedQueryModel.h"
#include "ui/common/RowSource.h"
#include "ui/common/Tfrmalerta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using purchases::InstallmentEditor;
using purchases::InstallmentsPage;
using store::sql::Insert;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

// The page's and the editor's widgets, by name.
QLineEdit* edit(const QWidget& parent, const char* name)
{
    return named<QLineEdit>(parent, QLatin1String(name));
}

QPushButton* button(const QWidget& parent, const char* name)
{
    return named<QPushButton>(parent, QLatin1String(name));
}

QComboBox* combo(const QWidget& parent, const char* name)
{
    return named<QComboBox>(parent, QLatin1String(name));
}

QCheckBox* check(const QWidget& parent, const char* name)
{
    return named<QCheckBox>(parent, QLatin1String(name));
}

// DataGrid is the grid type both the page's installments list and the pickers' lists are found as;
// its rowSource() gives the rows a test counts.
ui::common::DataGrid* grid(const QWidget& parent, const char* name)
{
    return named<ui::common::DataGrid>(parent, QLatin1String(name));
}

// Identifier of purchase 10's first installment; the tests expect it unchanged after that row is
// edited and saved.
const QString idDaPrimeira = QStringLiteral("5901000000019");

// Today in the editor's dd/MM/yyyy form. A new installment's due date starts with it, and the data
// rows of leavingAFieldMendsDateAndAmount expect it after an unusable date.
QString hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Purchase 10 (document 123, total 100, issued 2024-01-10) with two installments, the
// second without identifier nor account; purchase 11 with none. The cash account is 2.
void fillStore(store::Database& db)
{
    // contacaixa=2 makes CAIXA LOJA the account the editor preselects for a new installment or for
    // one stored without account.
    db.exec(QStringLiteral("update sistema set contacaixa=2"));
    // Three accounts, so the editor's account list has three entries, shown as zero-padded code
    // and description: code 1 becomes "001 BANCO".
    const QList<QPair<int, QString>> contas{
        {1, QStringLiteral("BANCO")}, {2, QStringLiteral("CAIXA LOJA")}, {3, QStringLiteral("SICOOB")}};
    for (const auto& [codigo, descricao] : contas)
        db.exec(Insert(QStringLiteral("contas"))
                    .integer(QStringLiteral("codigo"), codigo)
                    .text(QStringLiteral("descricao"), descricao)
                    .statement());
    // Two payment forms in code order; in the form picker, Down then Return chooses the second,
    // CHEQUE PRE.
    for (const auto& [codigo, descricao] : {QPair<int, QString>{1, QStringLiteral("DINHEIRO")},
                                            QPair<int, QString>{2, QStringLiteral("CHEQUE PRE")}})
        db.exec(Insert(QStringLiteral("formas"))
                    .integer(QStringLiteral("codigo"), codigo)
                    .text(QStringLiteral("descricao"), descricao)
                    .statement());
    // Two plans: one installment, and three installments with period 30. Choosing the second
    // replaces purchase 10's two rows with 123/1, 123/2 and 123/3 in splitByPlan.
    db.exec(QStringLiteral("insert into desdobra (codigo,descricao,parcelas,periodo,partida) values "
                           "(1,'A VISTA',1,0,0),(2,'30/60/90',3,30,0)"));
    // Both purchases get document 123 and total 100; 11 gets no installments and serves the
    // empty-list case of deleteInstallment.
    for (int numero : {10, 11})
        db.exec(Insert(QStringLiteral("compra"))
                    .integer(QStringLiteral("numero"), numero)
                    .text(QStringLiteral("status"), QStringLiteral("O"))
                    .text(QStringLiteral("documento"), QStringLiteral("123"))
                    .date(QStringLiteral("emissao"), QDate(2024, 1, 10))
                    .number(QStringLiteral("ICMS_VlNF"), 100)
                    .statement());
    // The first installment is paid and has form, account 3 and an identifier: the row whose
    // stored values an edit must keep.
    db.exec(Insert(QStringLiteral("compra2"))
                .integer(QStringLiteral("numero"), 10)
                .text(QStringLiteral("dup"), QStringLiteral("123/1"))
                .date(QStringLiteral("venc"), QDate(2024, 2, 10))
                .number(QStringLiteral("valor"), 40)
                .flag(QStringLiteral("pgto"), true)
                .text(QStringLiteral("forma"), QStringLiteral("BOLETO"))
                .integer(QStringLiteral("conta"), 3)
                .text(QStringLiteral("id"), idDaPrimeira)
                .statement());
    // The second installment leaves pgto, forma, conta and id unset, so saving it must supply the
    // cash account and a new identifier.
    db.exec(Insert(QStringLiteral("compra2"))
                .integer(QStringLiteral("numero"), 10)
                .text(QStringLiteral("dup"), QStringLiteral("123/2"))
                .date(QStringLiteral("venc"), QDate(2024, 3, 10))
                .number(QStringLiteral("valor"), 60)
                .statement());
}

// The stored installments of a purchase, one text per row, in due-date order.
QStringList stored(store::Database& db, int numero)
{
    // Ordered by venc then dup, so list positions match the grid rows the tests move to: position
    // 0 is 123/1, due 2024-02-10.
    QSqlQuery q = db.exec(
        QStringLiteral("select dup,venc,valor,pgto,forma,conta,id from compra2 where numero=%1 order by venc,dup")
            .arg(numero));
    QStringList rows;
    // Each row becomes dup|venc|valor|pgto|forma|conta|id, with the date in ISO form and the
    // amount with two decimals. The seeded first row reads 123/1|2024-02-10|40.00|1|BOLETO|3|
    // followed by its identifier. Null columns come out as empty text between the bars.
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate))
                    .arg(q.value(2).toDouble(), 0, 'f', 2)
                    .arg(q.value(3).toBool())
                    .arg(q.value(4).toString(), q.value(5).toString(), q.value(6).toString());
    return rows;
}

// The rows behind the page's installments grid, used to check that the grid was refreshed after a
// write and not only the table.
ui::common::RowSource* rowsOf(const InstallmentsPage& page)
{
    return named<ui::common::DataGrid>(page, QStringLiteral("dbgridpgto"))->rowSource();
}

// Each test builds its own Fixture, with its own store and page.
struct Fixture {
    // The page tests run on SQLite only.
    testsupport::TestStore store{store::Engine::SQLite};
    std::unique_ptr<InstallmentsPage> page;

    // The store is filled before the page is built. The page is shown and waited for before mostra
    // loads purchase numero and focusInstallments moves focus, because the focus checks and keys
    // expect an active window.
    explicit Fixture(int numero = 10)
    {
        fillStore(store.banco());
        page = std::make_unique<InstallmentsPage>(store.dm());
        page->resize(900, 400);
        page->show();
        // QVERIFY returns from the function it sits in on failure; the lambda confines that
        // return, so the constructor still loads the purchase while the failure stays recorded.
        [&] { QVERIFY(QTest::qWaitForWindowActive(page.get())); }();
        page->mostra(numero);
        page->focusInstallments();
    }

    // The editor is the child named tbsparcela, a page of the tab widget pgcpgto.
    InstallmentEditor& editor() const { return *named<InstallmentEditor>(*page, QStringLiteral("tbsparcela")); }
    QWidget* focused() const { return page->focusWidget(); }
    // True while pgcpgto shows the editor; the tests use it to tell whether the editor opened or
    // closed.
    bool editing() const
    {
        return named<QTabWidget>(*page, QStringLiteral("pgcpgto"))->currentWidget() == &editor();
    }

    // Keys and text go to keyTarget of the page rather than to a chosen widget, so each test sees
    // where the page itself routes them.
    void key(int k) { QTest::keyClick(keyTarget(page.get()), Qt::Key(k)); }
    void type(const QString& text) { QTest::keyClicks(keyTarget(page.get()), text); }

    // Back on the page after a modal window closed.
    void reactivate()
    {
        // After a modal window closes, the page is activated again and the test waits for it, so
        // the next key or picker goes to the page.
        page->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(page.get())); }();
    }
};

// Whether the picker's columns fill its grid's width, the description taking what is left;
// the description column's width is given back in `descricao`.
template <typename Picker>
QPointer<QTimer> checkPickerFills(bool& fills, int& descricao)
{
    // The callback runs inside the picker while it is up and writes through references to fills
    // and descricao, so the caller's variables must outlive the modal.
    return whenModal<Picker>([&fills, &descricao](Picker* w) {
        auto* grid = w->template findChild<QTableView*>();
        // Sums the widths of every model column. The sum is compared with the viewport, which
        // excludes the frame and any scroll bar.
        const auto used = [grid] {
            int sum = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                sum += grid->columnWidth(c);
            return sum;
        };
        // Polls for up to 2000 ms, giving the picker time to stretch its columns after it is
        // shown; fills stays false if the widths never add up.
        fills = QTest::qWaitFor([&] { return used() == grid->viewport()->width(); }, 2000);
        descricao = grid->columnWidth(1);
        // Escape closes the picker without choosing, so the action that opened it returns to the
        // test.
        QTest::keyClick(keyTarget(w), Qt::Key_Escape);
    });
}

// Answers the next alert with `key`; the texts shown are collected.
QPointer<QTimer> answerAlerts(QStringList& seen, Qt::Key key)
{
    // The caller stops the returned timer with testsupport::stop once the action that may show
    // alerts is over, so no later alert is answered.
    return whenModal<ui::common::Tfrmalerta>(
        [&seen, key](ui::common::Tfrmalerta* a) {
            // The label alerta1 holds the alert's message, which the tests compare as text.
            seen << named<QLabel>(*a, QStringLiteral("alerta1"))->text();
            QTest::keyClick(keyTarget(a), key);
        },
        10000, true);
}

}  // namespace

class InstallmentsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Insert opens the editor on a new installment with default values. Saving at once writes
    // those defaults, and the page returns to its grid, standing on the new row.
    void newInstallmentSavedAsItOpens()
    {
        Fixture f;
        f.key(Qt::Key_Insert);
        QVERIFY(f.editing());
        QVERIFY(f.page->novaparcela);
        InstallmentEditor& e = f.editor();
        QCOMPARE(f.focused(), edit(e, "edtdup"));
        // Three accounts listed from code 1, with sistema.contacaixa's account preselected.
        QCOMPARE(combo(e, "cbtipo")->count(), 3);
        QCOMPARE(combo(e, "cbtipo")->itemText(0), QStringLiteral("001 BANCO"));
        QCOMPARE(combo(e, "cbtipo")->currentText(), QStringLiteral("002 CAIXA LOJA"));
        QCOMPARE(edit(e, "edtdup")->text(), QString());
        QCOMPARE(edit(e, "edtvenc")->text(), hoje());
        // The amount starts at zero, shown with a comma as decimal separator.
        QCOMPARE(edit(e, "edtvalor")->text(), QStringLiteral("0,00"));
        QVERIFY(!check(e, "cbpgto")->isChecked());

        button(e, "btsalvaparcela")->click();
        QVERIFY(!f.editing());
        QCOMPARE(f.focused(), grid(*f.page, "dbgridpgto"));
        QVERIFY(!f.page->novaparcela);
        // A new installment saved without a title is stored with dup null, which is how it is
        // found; the test also requires it to be the only such row.
        QSqlQuery q = f.store.banco().exec(
            QStringLiteral("select dup,venc,valor,pgto,forma,conta,id from compra2 where numero=10 and dup is null"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toDate(), QDate::currentDate());
        QCOMPARE(q.value(2).toDouble(), 0.0);
        QCOMPARE(q.value(3).toBool(), false);
        QVERIFY(q.value(4).isNull());
        // No account was chosen, so conta is the preselected cash account, 2.
        QCOMPARE(q.value(5).toInt(), 2);
        const QString id = q.value(6).toString();
        // The identifier made on save shares the first installment's leading digits and passes
        // store::validagtin.
        QVERIFY(id.startsWith(QStringLiteral("5901")) && store::validagtin(id));
        QVERIFY(!q.next());
        // The grid shows it, standing on it.
        QCOMPARE(rowsOf(*f.page)->rowCount(), 3);
        // The title is empty, so the grid's current row is matched to the new installment by its
        // identifier.
        const int current = grid(*f.page, "dbgridpgto")->currentRow();
        QCOMPARE(rowsOf(*f.page)->record(current).value(QStringLiteral("id")).toString(), id);
    }

    // Each row gives the grid row to edit, what the editor must show for it, and the line stored()
    // must read after the title is changed to X9 and the amount to 75.5. A saved value ending in
    // '|' means the identifier is made on save and is checked only for validity.
    void changedInstallment_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("pgto");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("saved");
        QTest::newRow("with identifier and account")
            << 0 << QStringList{"123/1", "10/02/2024", "40,00", "BOLETO"} << true << "003 SICOOB"
            << "X9|2024-02-10|75.50|1|BOLETO|3|" + idDaPrimeira;
        // The second installment has no form, so the form field is empty; it has no account, so
        // the cash account is preselected.
        QTest::newRow("without either: the cash account, a new identifier")
            << 1 << QStringList{"123/2", "10/03/2024", "60,00", ""} << false << "002 CAIXA LOJA"
            << "X9|2024-03-10|75.50|0||2|";
    }
    void changedInstallment()
    {
        QFETCH(int, row);
        QFETCH(QStringList, shown);
        QFETCH(bool, pgto);
        QFETCH(QString, account);
        QFETCH(QString, saved);
        Fixture f;
        InstallmentEditor& e = f.editor();
        // Return on the grid opens the editor on the current row, not on a new installment, so the
        // row is chosen first.
        grid(*f.page, "dbgridpgto")->goToRow(row);
        f.key(Qt::Key_Return);
        QVERIFY(f.editing());
        QVERIFY(!f.page->novaparcela);
        QCOMPARE((QStringList{edit(e, "edtdup")->text(), edit(e, "edtvenc")->text(), edit(e, "edtvalor")->text(),
                              edit(e, "edtforma")->text()}),
                 shown);
        QCOMPARE(check(e, "cbpgto")->isChecked(), pgto);
        QCOMPARE(combo(e, "cbtipo")->currentText(), account);

        f.type(QStringLiteral("x9"));  // the title is all selected: typing replaces it
        // Return leaves the title and Down leaves the due date for the amount. The title is
        // upper-cased, so the typed x9 is saved as X9.
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Down);
        QCOMPARE(f.focused(), edit(e, "edtvalor"));
        // selectAll, so the typed text replaces the current amount instead of being appended to
        // it.
        edit(e, "edtvalor")->selectAll();
        // Typed with a dot. Return reformats it with a comma and two decimals, so 75.5 becomes
        // 75,50, and it is stored as 75.50.
        f.type(QStringLiteral("75.5"));
        f.key(Qt::Key_Return);
        QCOMPARE(edit(e, "edtvalor")->text(), QStringLiteral("75,50"));
        button(e, "btsalvaparcela")->click();

        const QStringList rows = stored(f.store.banco(), 10);
        QCOMPARE(rows.size(), 2);
        const QString written = rows.at(row);
        if (saved.endsWith(QLatin1Char('|'))) {
            // A row without identifier gets one of its own.
            QVERIFY(written.startsWith(saved));
            // Section 6 of the stored text is the id column.
            QVERIFY(store::validagtin(written.section(QLatin1Char('|'), 6)));
        } else {
            QCOMPARE(written, saved);
        }
        // After saving, the grid stands again on the edited row.
        QCOMPARE(grid(*f.page, "dbgridpgto")->currentRow(), row);
    }

    // An amount wider than what can be typed is shown and saved whole.
    void wideAmountKeptWhole()
    {
        Fixture f;
        // 12345678.9 is written straight to the table, wider than typing allows. recarrega reloads
        // the grid, so Return opens the editor on the first row with that amount.
        f.store.banco().exec(QStringLiteral("update compra2 set valor=12345678.9 where dup='123/1'"));
        f.page->recarrega();
        f.key(Qt::Key_Return);
        // The amount is shown with dots between thousands and two decimals. Saving the unchanged
        // editor stores every digit, 12345678.90.
        QCOMPARE(edit(f.editor(), "edtvalor")->text(), QStringLiteral("12.345.678,90"));
        button(f.editor(), "btsalvaparcela")->click();
        QCOMPARE(stored(f.store.banco(), 10).first(),
                 QStringLiteral("123/1|2024-02-10|12345678.90|1|BOLETO|3|") + idDaPrimeira);
    }

    // Dates are typed as bare digits into the due-date field and amounts into the amount field;
    // each pair gives the text expected once the field is left.
    void leavingAFieldMendsDateAndAmount_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QString>("amountAfter");
        // 31022024 gives 31/02/2024, a day that does not exist, so the date falls back to today.
        // 1234.5 becomes 1.234,50.
        QTest::newRow("no such day") << "31022024" << "1234.5" << hoje() << "1.234,50";
        // Four digits make no full date, so again today; 7 becomes 7,00.
        QTest::newRow("half a date") << "0102" << "7" << hoje() << "7,00";
        // A valid date is kept as typed, and ",5" reads as half, 0,50.
        QTest::newRow("a valid date stays") << "05032024" << ",5" << "05/03/2024" << "0,50";
        // A lone comma reads as no amount and is left as typed; unreadableAmountIsNotSaved shows
        // that saving it is refused.
        QTest::newRow("an amount that reads as none stays") << "05032024" << "," << "05/03/2024" << ",";
    }
    void leavingAFieldMendsDateAndAmount()
    {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, dateAfter);
        QFETCH(QString, amountAfter);
        Fixture f;
        InstallmentEditor& e = f.editor();
        f.key(Qt::Key_Insert);
        // Return after Insert moves from the title to the due date.
        f.key(Qt::Key_Return);
        QCOMPARE(f.focused(), edit(e, "edtvenc"));
        edit(e, "edtvenc")->selectAll();
        f.type(date);
        // Down leaves the date for the amount; the date is checked when it is left.
        f.key(Qt::Key_Down);
        QCOMPARE(edit(e, "edtvenc")->text(), dateAfter);
        edit(e, "edtvalor")->selectAll();
        f.type(amount);
        // Up returns from the amount to the date; the amount is reformatted when it is left.
        f.key(Qt::Key_Up);
        QCOMPARE(f.focused(), edit(e, "edtvenc"));
        QCOMPARE(edit(e, "edtvalor")->text(), amountAfter);
    }

    // Saving with an amount that reads as none writes nothing and stays in the editor.
    void unreadableAmountIsNotSaved()
    {
        Fixture f;
        InstallmentEditor& e = f.editor();
        f.key(Qt::Key_Insert);
        // Focus is set directly on the amount rather than by keys, so no earlier field is left and
        // mended first.
        edit(e, "edtvalor")->setFocus();
        edit(e, "edtvalor")->selectAll();
        f.type(QStringLiteral(","));
        // The save is refused: the editor stays open, focus returns to the amount, and compra2
        // keeps its two rows.
        button(e, "btsalvaparcela")->click();
        QVERIFY(f.editing());
        QCOMPARE(f.focused(), edit(e, "edtvalor"));
        QCOMPARE(stored(f.store.banco(), 10).size(), 2);
    }

    void escapeCancelsWithoutWriting_data()
    {
        QTest::addColumn<int>("field");  // where Escape is typed: 0 title, 1 account list, 2 check box
        QTest::newRow("in the title") << 0;
        QTest::newRow("in the account list") << 1;
        QTest::newRow("on the check box") << 2;
    }
    // Opens the first installment, types over its title and toggles paid with F2, then presses
    // Escape from one of three places. The editor closes, focus returns to the grid and the table
    // is unchanged.
    void escapeCancelsWithoutWriting()
    {
        QFETCH(int, field);
        Fixture f;
        InstallmentEditor& e = f.editor();
        const QStringList before = stored(f.store.banco(), 10);
        f.key(Qt::Key_Return);
        f.type(QStringLiteral("OUTRO"));
        f.key(Qt::Key_F2);
        // F3 moves focus into the account list. Escape there must cancel the whole editor, not
        // only leave the list.
        if (field == 1)
            f.key(Qt::Key_F3);
        else if (field == 2)
            check(e, "cbpgto")->setFocus();
        f.key(Qt::Key_Escape);
        QVERIFY(!f.editing());
        QCOMPARE(f.focused(), grid(*f.page, "dbgridpgto"));
        // The table is compared row for row with what it held before the editor opened.
        QCOMPARE(stored(f.store.banco(), 10), before);
    }

    void editorKeys()
    {
        Fixture f;
        InstallmentEditor& e = f.editor();
        f.key(Qt::Key_Insert);
        // A new installment starts unpaid; F2 in the title field ticks paid.
        f.key(Qt::Key_F2);
        QVERIFY(check(e, "cbpgto")->isChecked());
        // F3 moves focus to the account list.
        f.key(Qt::Key_F3);
        QCOMPARE(f.focused(), combo(e, "cbtipo"));
        // In the list the arrows choose the account; F2 still toggles.
        f.key(Qt::Key_Down);
        QCOMPARE(f.focused(), combo(e, "cbtipo"));
        // From the preselected 002 CAIXA LOJA, Down chooses the next account, 003 SICOOB.
        QCOMPARE(combo(e, "cbtipo")->currentText(), QStringLiteral("003 SICOOB"));
        f.key(Qt::Key_F2);
        QVERIFY(!check(e, "cbpgto")->isChecked());
        // Return moves on from the list to the check box, and Up goes back to the list.
        f.key(Qt::Key_Return);
        QCOMPARE(f.focused(), check(e, "cbpgto"));
        f.key(Qt::Key_Up);
        QCOMPARE(f.focused(), combo(e, "cbtipo"));
        // Enter and double quotes never reach the title.
        edit(e, "edtdup")->setFocus();
        f.type(QStringLiteral("a\"b"));
        // Typed a"b comes out as AB: the quote is dropped and the letters upper-cased.
        QCOMPARE(edit(e, "edtdup")->text(), QStringLiteral("AB"));
        button(e, "btsalvaparcela")->click();
        // The saved row, found by its title AB, carries account 3, the account chosen with Down.
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select conta from compra2 where dup='AB'")).toInt(), 3);
    }

    void paymentFormSearch()
    {
        Fixture f;
        InstallmentEditor& e = f.editor();
        f.key(Qt::Key_Insert);
        // Three Returns walk from the title through the due date and amount to the form field.
        for (int i = 0; i < 3; ++i)
            f.key(Qt::Key_Return);
        QCOMPARE(f.focused(), edit(e, "edtforma"));

        QString caption;
        // The picker lists both forms; Down then Return chooses the second.
        whenModal<purchases::Tfrmbuscaforma>([&](purchases::Tfrmbuscaforma* w) {
            caption = w->windowTitle();
            QCOMPARE(grid(*w, "grid")->rowSource()->rowCount(), 2);
            QTest::keyClick(keyTarget(w), Qt::Key_Down);
            QTest::keyClick(keyTarget(w), Qt::Key_Return);
        });
        // F5 in the form field opens the picker; the chosen description replaces the field's text.
        f.key(Qt::Key_F5);
        QCOMPARE(caption, QStringLiteral("Formas de Pagamento"));
        QCOMPARE(edit(e, "edtforma")->text(), QStringLiteral("CHEQUE PRE"));

        // Cancelled: the empty result replaces the text.
        f.reactivate();
        whenModal<purchases::Tfrmbuscaforma>(
            [](purchases::Tfrmbuscaforma* w) { QTest::keyClick(keyTarget(w), Qt::Key_Escape); });
        // The search button opens the same picker as F5.
        button(e, "btbuscaforma")->click();
        QCOMPARE(edit(e, "edtforma")->text(), QString());

        // A double click chooses too.
        f.reactivate();
        whenModal<purchases::Tfrmbuscaforma>([](purchases::Tfrmbuscaforma* w) {
            auto* picker = grid(*w, "grid");
            // Row 0, column 1 is the description cell of the first form.
            const QRect cell = picker->visualRect(picker->rowSource()->index(0, 1));
            QTest::mouseClick(picker->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(picker->viewport(), Qt::LeftButton, {}, cell.center());
        });
        f.key(Qt::Key_F5);
        // The double click chose the first form, DINHEIRO, as Return would.
        QCOMPARE(edit(e, "edtforma")->text(), QStringLiteral("DINHEIRO"));
    }

    // Each editor field is as wide as the longest text it takes, not a share of the page.
    void editorFieldsFitWhatTheyHold()
    {
        Fixture f;
        f.key(Qt::Key_Insert);
        // For each field, a text at least as long as the field takes; setText keeps only maxLength
        // characters of it.
        const struct {
            const char* name;
            QString longest;  // of digits, as far as the field takes them
        } fields[] = {{"edtdup", QString(13, QLatin1Char('9'))},
                      {"edtvenc", QStringLiteral("28/02/2026")},
                      {"edtvalor", QString(10, QLatin1Char('9'))},
                      {"edtforma", QString(20, QLatin1Char('9'))}};
        for (const auto& field : fields) {
            auto* e = f.page->findChild<QLineEdit*>(QLatin1String(field.name));
            QVERIFY2(e, field.name);
            e->setText(field.longest);
            const QFontMetrics m = e->fontMetrics();
            // displayText is measured, so the check uses what the field shows after setText
            // applied its length limit.
            const int shown = m.horizontalAdvance(e->displayText());
            // An upper bound of maxLength wide X characters; the field may exceed it by at most 24
            // pixels.
            const int widest = m.horizontalAdvance(QString(e->maxLength(), QLatin1Char('X')));
            QVERIFY2(e->width() >= shown && e->width() <= widest + 24,
                     qPrintable(QStringLiteral("%1: %2 for %3..%4").arg(field.name).arg(e->width()).arg(shown).arg(widest)));
        }
    }

    // The payment-form and plan lists give their description the room the other columns leave.
    void pickersStretchTheDescription()
    {
        Fixture f;
        bool fills = false;
        int descricao = 0;
        f.key(Qt::Key_Insert);
        for (int i = 0; i < 3; ++i)
            f.key(Qt::Key_Return);
        // Registered before F5, so the check runs while the form picker is up. A description wider
        // than 300 pixels shows it took the spare room.
        checkPickerFills<purchases::Tfrmbuscaforma>(fills, descricao);
        f.key(Qt::Key_F5);
        QVERIFY(fills);
        QVERIFY(descricao > 300);

        // The picker already closed with its own Escape; this Escape leaves the editor before the
        // plan picker is opened from the page's button.
        f.key(Qt::Key_Escape);
        f.reactivate();
        fills = false;
        // For the plan picker only the filling is checked; descricao is compared just for the form
        // picker.
        checkPickerFills<purchases::Tfrmbuscapgto>(fills, descricao);
        button(*f.page, "btparcelar")->click();
        QVERIFY(fills);
    }

    // answer is the key given to the alert: Return confirms and Escape refuses. left is how many
    // rows remain, both in the table and in the grid.
    void deleteInstallment_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<int>("left");
        // Purchase 11 has no installments, so Delete only warns, whatever the answer.
        QTest::newRow("empty list") << 11 << int(Qt::Key_Return) << QStringList{"Não existe parcela para excluir !"}
                                    << 0;
        QTest::newRow("confirmed") << 10 << int(Qt::Key_Return)
                                   << QStringList{"A parcela selecionada será excluída ?!"} << 1;
        QTest::newRow("refused") << 10 << int(Qt::Key_Escape)
                                 << QStringList{"A parcela selecionada será excluída ?!"} << 2;
    }
    void deleteInstallment()
    {
        QFETCH(int, numero);
        QFETCH(int, answer);
        QFETCH(QStringList, alerts);
        QFETCH(int, left);
        Fixture f(numero);
        QStringList seen;
        // The watcher is set before Delete because the confirmation is modal, and it is stopped
        // afterwards so it answers nothing later.
        auto watcher = answerAlerts(seen, Qt::Key(answer));
        f.key(Qt::Key_Delete);
        testsupport::stop(watcher);
        QCOMPARE(seen, alerts);
        const QStringList rows = stored(f.store.banco(), numero);
        QCOMPARE(rows.size(), left);
        QCOMPARE(rowsOf(*f.page)->rowCount(), left);
        // The first installment is the one deleted.
        if (left == 1)
            QVERIFY(rows.first().startsWith(QStringLiteral("123/2|")));
    }

    // By "F3 - Parcelar" or by F3 on the list; End stands on the last plan.
    void splitByPlan_data()
    {
        // byKey chooses F3 on the grid over the page's button; keys are typed into the plan
        // picker, and dups are the titles stored afterwards.
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("dups");
        // Down moves to the second plan of three installments, so the two rows become 123/1 to
        // 123/3, numbered from document 123.
        QTest::newRow("second plan chosen with Enter")
            << false << QList<int>{Qt::Key_Down, Qt::Key_Return} << QStringList{"123/1", "123/2", "123/3"};
        // Key_Enter, the keypad key, chooses as Return does; the first plan leaves a single
        // installment.
        QTest::newRow("first plan chosen") << false << QList<int>{Qt::Key_Enter} << QStringList{"123/1"};
        // Escape leaves the picker and keeps both rows as they were.
        QTest::newRow("cancelled") << false << QList<int>{Qt::Key_Down, Qt::Key_Escape}
                                   << QStringList{"123/1", "123/2"};
        QTest::newRow("F3, last plan by End")
            << true << QList<int>{Qt::Key_End, Qt::Key_Return} << QStringList{"123/1", "123/2", "123/3"};
        // Home after End goes back to the first plan.
        QTest::newRow("F3, End then Home") << true << QList<int>{Qt::Key_End, Qt::Key_Home, Qt::Key_Return}
                                           << QStringList{"123/1"};
    }
    void splitByPlan()
    {
        QFETCH(bool, byKey);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, dups);
        Fixture f;
        const QStringList before = stored(f.store.banco(), 10);
        QString caption;
        QStringList titles;
        whenModal<purchases::Tfrmbuscapgto>([&](purchases::Tfrmbuscapgto* w) {
            caption = w->windowTitle();
            // The picker's column titles are collected while it is up and compared after it
            // closes.
            const ui::common::RowSource* plans = grid(*w, "grid")->rowSource();
            for (int c = 0; c < plans->columnCount(); ++c)
                titles << plans->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            for (int k : keys)
                QTest::keyClick(keyTarget(w), Qt::Key(k));
        });
        if (byKey) {
            // The grid is focused explicitly before F3, since F3 is a key of the grid.
            grid(*f.page, "dbgridpgto")->setFocus();
            f.key(Qt::Key_F3);
        } else {
            button(*f.page, "btparcelar")->click();
        }
        QCOMPARE(caption, QStringLiteral("Formas de pagamento"));
        QCOMPARE(titles, (QStringList{"Código", "Descrição", "Qtde", "Período", "Primeira"}));
        const QStringList rows = stored(f.store.banco(), 10);
        QStringList written;
        for (const QString& r : rows)
            written << r.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(written, dups);
        // Cancelled, every column of every row is as before; otherwise focus is back on the grid.
        if (keys.contains(Qt::Key_Escape))
            QCOMPARE(rows, before);
        else
            QCOMPARE(f.focused(), grid(*f.page, "dbgridpgto"));
        // The grid is reloaded to the number of rows now stored.
        QCOMPARE(rowsOf(*f.page)->rowCount(), dups.size());
    }
};

QTEST_MAIN(InstallmentsPageTest)
#include "test_installments_page.moc"
