/*
 * Drives the posted-purchases browser by keys and clicks, mostly once per storage engine, and
 * checks what it lists, sums, marks, bills, prints and refuses. Each test builds a Fixture. It
 * seeds the posted purchases, turns off this program's password prompt and sets the counters that
 * billing numbers come from. Then it shows the window and waits until the window reports it has
 * entered. The helpers find a listed purchase by its number, read a workstation's marks from the
 * database, and script modal windows through whenModal callbacks that run while the modal is open.
 * Alerts are collected with alertsDuring, so each expected message is compared as a list.
 */
#include "app/gui/ProgramServices.h"
#include "parties/windows/Tfrmbuscacli.h"
#include "purchases/billing/Acerto.h"
#include "purchases/billing/Faturar.h"
#include "purchases/billing/Marks.h"
#include "purchases/installments/InstallmentEdit.h"
#include "purchases/reversal/Estornar.h"
#include "purchases/windows/TFrmcompras.h"
#include "purchases/windows/Tfrmbuscapgto.h"
#include "purchases/windows/Tfrmnfcb.h"
#include "purchases/windows/Tfrmparcelamento.h"
#include "reports/danfe/Imprimedanfe.h"
#include "reports/danfe/PurchaseXml.h"
#include "store/access/Access.h"
#include "store/helpers/Dates.h"
#include "store/helpers/SystemInfo.h"
#include "support/Alerts.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PdfProbe.h"
#include "support/PostedPurchases.h"
#include "support/ScreenFit.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>

using purchases::TFrmcompras;
using purchases::Tfrmparcelamento;
using store::Engine;
using testsupport::keyTarget;
using testsupport::named;

namespace {

// The browser on the posted purchases of May, on a workstation that asks no password.
struct Fixture {
    // Declared first, so it is built before the services and the window and destroyed after them;
    // the window and the services both hold store.dm().
    testsupport::TestStore store;
    std::unique_ptr<ProgramServices> services;
    // Optional so it can be emplaced only once services exists; the window receives it by
    // reference, and declaring it before w keeps it alive until the window is gone.
    std::optional<purchases::MainWindowServices> s;
    std::unique_ptr<TFrmcompras> w;

    // `more` runs after the standard purchases are seeded and before the window opens, so anything
    // the window checks on opening, such as cancelled invoices, is already in the store.
    explicit Fixture(Engine engine, const std::function<void(store::Database&)>& more = {}) : store(engine)
    {
        testsupport::addPostedPurchases(store.banco());
        if (more)
            more(store.banco());
        // The local configuration row for this program has the password turned off, so opening the
        // window shows no sign-in prompt.
        store.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        // Billing draws its numbers from these counters: the bills test expects the payable's nro
        // to be 701 (one past 700) and its movimento to be 500 (one past 499).
        store.banco().exec(QStringLiteral("update sistema set movimento=499,CR_Numero_sequencial=700"));
        services = std::make_unique<ProgramServices>(store.dm());
        s.emplace(services->mainWindow());
        w = std::make_unique<TFrmcompras>(store.dm(), *s);
        w->show();
        // Inside the lambda, a failing QVERIFY returns only from the lambda; the failure is
        // recorded and construction goes on to the wait below.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get())); }();
        // Polls, processing events, for up to 5000 ms until the window reports it has finished
        // entering; the tests assume it is fully loaded from here on.
        QTRY_VERIFY_WITH_TIMEOUT(w->entrou(), 5000);
    }

    // Finds one of the window's line edits by its object name, such as the filter dates or totals.
    QLineEdit* field(const char* name) { return named<QLineEdit>(*w, QLatin1String(name)); }
    ui::common::DataGrid* grid() { return named<ui::common::DataGrid>(*w, QStringLiteral("dbgridcompras")); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(keyTarget(w.get()), Qt::Key(k), m); }

    // May, by the filter fields.
    void maio()
    {
        // Dates are typed as dd/MM/yyyy, the form the window shows them in.
        field("edtdti")->setText(QStringLiteral("01/05/2026"));
        field("edtdtf")->setText(QStringLiteral("31/05/2026"));
        // The filter applies only on this click; setting the text alone does not reload the list.
        named<QPushButton>(*w, QStringLiteral("btaplicar"))->click();
    }

    // Reads the "numero" column row by row in display order, so the comparisons also check the
    // order of the list.
    QList<int> listed()
    {
        auto* rows = grid()->rowSource();
        QList<int> n;
        for (int r = 0; r < rows->rowCount(); ++r)
            n << rows->record(r).value(QStringLiteral("numero")).toInt();
        return n;
    }

    // The purchase must be in the current list; otherwise indexOf gives -1 and that is what
    // goToRow receives.
    void on(int numero) { grid()->goToRow(int(listed().indexOf(numero))); }

    // Reads the marks straight from compra3 rather than from the grid, so marks of purchases
    // outside the filter, and marks of other terminals, are seen too.
    QList<int> marks(const QString& terminal)
    {
        QList<int> n;
        for (const QSqlRecord& r : store.banco().rows(
                 QStringLiteral("select numero from compra3 where nome_terminal=? order by numero"), {terminal}))
            n << r.value(0).toInt();
        return n;
    }
};

// Reads a line edit of any window, such as a modal whose fields the Fixture helpers cannot reach.
QString text(const QWidget* w, const char* name)
{
    return named<QLineEdit>(*w, QLatin1String(name))->text();
}

// Same as Fixture::key, but for a modal window given by pointer.
void press(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(w), Qt::Key(k), m);
}

// Types over the field's text, as a user who selected it.
void retype(QWidget* w, const char* name, const QString& typed)
{
    // selectAll before keyClicks makes the typing replace the old text, and real key events go
    // through the field's own input limits: "NF-12345678X" typed into edtdocumento is kept as
    // "NF-1234567".
    QLineEdit* e = named<QLineEdit>(*w, QLatin1String(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, typed);
}

// The installments grid of the payables window.
ui::common::DataGrid* parcelas(const QWidget* p)
{
    return named<ui::common::DataGrid>(*p, QStringLiteral("dbgridpgto"));
}

// Lists the title ("dup") of each installment in grid order; payablesKeys follows the titles
// through splitting, deleting and inserting.
QStringList titulos(const QWidget* p)
{
    QStringList t;
    const ui::common::RowSource* rows = parcelas(p)->rowSource();
    for (int r = 0; r < rows->rowCount(); ++r)
        t << rows->record(r).value(QStringLiteral("dup")).toString();
    return t;
}

// Marks purchases 2 and 3 of May (350,00 of FORNECEDOR UM, last document D3) and runs
// `script` in the payables window F3 opens; the window is closed after it if still open.
void inPayables(Fixture& f, const std::function<void(Tfrmparcelamento*)>& script)
{
    // Purchases 2 and 3 are listed in May and marked with Space before F3. F3 needs marks from a
    // single supplier.
    f.maio();
    for (int n : {2, 3}) {
        f.on(n);
        f.key(Qt::Key_Space);
    }
    bool ran = false;
    // The watcher is armed before F3, because the payables window runs its own modal loop and F3
    // does not return while it is open.
    auto watcher = testsupport::whenModal<Tfrmparcelamento>([&](Tfrmparcelamento* p) {
        // The QPointer tracks whether the script closed or destroyed the window; it is rejected
        // only if still open, so that F3 can return.
        QPointer<Tfrmparcelamento> open(p);
        script(p);
        ran = true;
        if (open && open->isVisible())
            open->reject();
    });
    f.key(Qt::Key_F3);
    testsupport::stop(watcher);
    // Fails the test if the payables window never opened, for example because F3 was refused with
    // an alert.
    QVERIFY(ran);
}

// The words of the first page of the list that F5 or Ctrl+P previews, printed from the
// preview into a PDF file.
QStringList printedList(Fixture& f, int key, Qt::KeyboardModifiers m, QString& layout)
{
    // The temporary directory, with the PDF in it, is removed when the function returns, after the
    // words and layout have been read.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("lista.pdf"));
    auto watcher = testsupport::whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        // Sends the preview's printer to a PDF file instead of a device, and prints from the
        // preview widget so that the printed list is what the preview shows.
        d->printer()->setOutputFormat(QPrinter::PdfFormat);
        d->printer()->setOutputFileName(pdf);
        d->findChild<QPrintPreviewWidget*>()->print();
        d->reject();
    });
    f.key(key, m);
    testsupport::stop(watcher);
    QStringList words;
    for (const testsupport::PdfWord& w : testsupport::pdfWords(pdf))
        words << w.text;
    // The layout text keeps words in their printed phrases, so totals and date ranges can be
    // matched as whole phrases; `words` only gives separate words.
    layout = testsupport::pdfLayoutText(pdf);
    return words;
}

}  // namespace

// Each private slot is a test; a slot with a matching _data slot runs once per row, and
// addEngineRows gives one row per storage engine.
class PostedPurchasesWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Opens on the current month; the filters narrow the list and its sums, and express
    // with pending lists exactly the purchases that can be marked.
    void filters_data() { testsupport::addEngineRows(); }
    void filters()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        // On opening, the filter spans the current month, and the current month holds none of the
        // seeded purchases.
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.field("edtdtf")->text(), store::ultimodiames());
        QCOMPARE(f.listed(), QList<int>());
        f.maio();
        QCOMPARE(f.listed(), (QList<int>{1, 2, 3, 4, 5}));
        // May lists purchases 1 to 5, with a total of 580,00, of which 530,00 are products.
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("580,00"));
        QCOMPARE(f.field("edtprod")->text(), QStringLiteral("530,00"));
        QCOMPARE(f.field("edtseguro")->text(), QStringLiteral("0,00"));
        named<QRadioButton>(*f.w, QStringLiteral("rgtributado1"))->click();
        named<QRadioButton>(*f.w, QStringLiteral("rgfinanceiro1"))->click();
        // The two radio choices narrow May to 2, 3 and 5. The total drops to 400,00, which is
        // 200,00 for purchase 2, 150,00 for purchase 3 and 50,00 for purchase 5. Focus returns to
        // the grid.
        QCOMPARE(f.listed(), (QList<int>{2, 3, 5}));
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("400,00"));
        QCOMPARE(f.w->focusWidget(), f.grid());

        // A supplier typed by code applies at once; one that names nobody is refused.
        f.field("edtcodigo")->setFocus();
        f.field("edtcodigo")->setText(QStringLiteral("2"));
        // A code followed by Return applies the filter at once, without the apply button. Supplier
        // 2 has only purchase 5 among those listed.
        f.key(Qt::Key_Return);
        QCOMPARE(f.listed(), QList<int>{5});
        QCOMPARE(f.field("edtnome")->text(), QStringLiteral("FORNECEDOR DOIS"));
        f.field("edtcodigo")->setFocus();
        // Code 77 matches no supplier. The alert is shown, the field is emptied and focus stays on
        // it for another try.
        f.field("edtcodigo")->setText(QStringLiteral("77"));
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_Return); }),
                 QStringList{QStringLiteral("O cliente solicitado não foi encontrado !")});
        QCOMPARE(f.field("edtcodigo")->text(), QString());
        QCOMPARE(f.w->focusWidget(), f.field("edtcodigo"));

        // F11 clears back to the current month.
        f.grid()->setFocus();
        // F11 is pressed from the grid and resets the dates to the current month, which empties
        // the list again.
        f.key(Qt::Key_F11);
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.listed(), QList<int>());
    }

    void invalidDate()
    {
        Fixture f(Engine::SQLite);
        f.field("edtdti")->setFocus();
        // An impossible date is not kept. Return puts back the first day of the current month and
        // moves focus to the end date.
        f.field("edtdti")->setText(QStringLiteral("99/99/9999"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtdti")->text(), store::primeirodiames());
        QCOMPARE(f.w->focusWidget(), f.field("edtdtf"));
    }

    // Space, Ctrl+A and Ctrl+U act on this workstation's marks only; Ctrl+U also clears
    // those outside the filter; the marked sum counts listed purchases.
    void marks_data() { testsupport::addEngineRows(); }
    void marks()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        const QString aqui = store::nomecomputador();
        const QString outra = QStringLiteral("OUTRA");
        // Marks are written directly here: purchase 3 by another terminal, and purchase 7, which
        // is outside May, by this one. Neither should show in this window's marked sum at first.
        purchases::billing::toggleMark(f.store.banco(), 3, outra);
        purchases::billing::toggleMark(f.store.banco(), 7, aqui);
        f.maio();
        f.on(2);
        f.key(Qt::Key_Space);
        QCOMPARE(f.marks(aqui), (QList<int>{2, 7}));
        // Only purchase 2's 200,00 counts. Purchase 7 is marked here but not listed.
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("200,00"));
        // Row 1 is purchase 2, because May lists 1 to 5 in order; a marked row is painted in this
        // blue.
        QCOMPARE(f.grid()->rowSource()->data(f.grid()->rowSource()->index(1, 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(166, 202, 240));
        f.on(1);
        // Purchase 1 cannot be marked. Space on it only raises the alert, and no mark is added.
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_Space); }),
                 QStringList{purchases::billing::msgNaoMarcavel});
        f.key(Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A marks every markable listed purchase for this workstation: 2, 3 and 5, which is
        // 400,00. It keeps 7 and leaves out 1 and 4.
        QCOMPARE(f.marks(aqui), (QList<int>{2, 3, 5, 7}));
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("400,00"));
        f.on(2);
        f.key(Qt::Key_Space);
        // Unmarking 2 leaves 150,00 + 50,00 = 200,00.
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("200,00"));
        f.key(Qt::Key_U, Qt::ControlModifier);
        // Ctrl+U clears all of this workstation's marks, including 7 outside the filter. The other
        // terminal's mark on 3 stays.
        QCOMPARE(f.marks(aqui), QList<int>());
        QCOMPARE(f.marks(outra), QList<int>{3});
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("0,00"));
    }

    // A purchase whose invoice the issuer cancelled after it was posted stands out in the list,
    // and is told once: the next opening says nothing.
    void cancelledAfterPosting()
    {
        const QString chave = QStringLiteral("35260511222333000181550010000000011000000013");
        std::unique_ptr<Fixture> f;
        // The Fixture is built inside alertsDuring because the cancellation alert comes while the
        // window opens. The short wait lets a deferred alert show before the capture ends.
        const QStringList seen = testsupport::alertsDuring([&] {
            f = std::make_unique<Fixture>(Engine::SQLite, [&](store::Database& banco) {
                banco.exec(QStringLiteral("update compra set chave=? where numero=1"), {chave});
                banco.exec(QStringLiteral("insert into caixanfe (chave, situacao, compra, recebida) "
                                          "values (?, 'cancelada', 1, 0)"),
                           {chave});
            });
            QTest::qWait(50);
        });
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral("Compra 1,")), qPrintable(seen.first()));
        f->maio();
        const auto* rows = f->grid()->rowSource();
        const int linha = int(f->listed().indexOf(1));
        // The cancelled purchase's row is painted in this red, while purchase 2's row keeps
        // yellow.
        QCOMPARE(rows->data(rows->index(linha, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 170, 170));
        QCOMPARE(rows->data(rows->index(int(f->listed().indexOf(2)), 0), Qt::BackgroundRole).value<QColor>(),
                 QColor(255, 255, 0));

        const QStringList again = testsupport::alertsDuring([&] {
            // A second browser on the same store and services is opened; the cancellation was
            // already told, so no alert may appear.
            TFrmcompras outra(f->store.dm(), *f->s);
            outra.show();
            QVERIFY(QTest::qWaitForWindowExposed(&outra));
            QTest::qWait(50);
        });
        QVERIFY(again.isEmpty());
    }

    // Beside the list, what the check of the current purchase's invoice signature found at
    // import, as the main window shows it; it follows the list from the keyboard.
    void signatureStateShown()
    {
        Fixture f(Engine::SQLite, [](store::Database& banco) {
            banco.exec(QStringLiteral("insert into compraassinatura (numero, assinatura) values (1, 'nao-confere')"));
            banco.exec(QStringLiteral("insert into compraassinatura (numero, assinatura) values (2, 'ausente')"));
        });
        const QHash<int, QString> shown{
            {1, QStringLiteral("Assinatura digital da nota: NÃO CONFERE (o arquivo foi alterado depois de assinado)")},
            {2, QStringLiteral("Assinatura digital da nota: ausente (a nota não foi assinada pelo emitente)")}};
        f.maio();
        // The label is checked on every listed row: purchases 1 and 2 get their texts, and any
        // other purchase gets an empty one, which is what QHash::value returns for a missing key.
        const QList<int> listed = f.listed();
        QVERIFY(listed.contains(1) && listed.contains(2) && listed.size() > 2);
        const auto* label = named<QLabel>(*f.w, QStringLiteral("lblassinatura"));
        f.grid()->setFocus();
        // Home goes to the first row, and Down then moves one row per step, so the current row has
        // to match the loop index.
        f.key(Qt::Key_Home);
        for (int row = 0; row < listed.size(); ++row) {
            QCOMPARE(f.grid()->currentRow(), row);
            QCOMPARE(label->text(), shown.value(listed.at(row)));
            // Only the mismatched signature, on purchase 1, is shown in bold; an absent signature
            // is not.
            QCOMPARE(label->font().bold(), listed.at(row) == 1);
            f.key(Qt::Key_Down);
        }
    }

    // F3 with nothing marked, or with two suppliers marked, is refused before any window.
    void billingRefused_data() { testsupport::addEngineRows(); }
    void billingRefused()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.maio();
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_F3); }), QStringList{purchases::billing::msgSemMarcacao});
        // Purchase 2 belongs to FORNECEDOR UM and purchase 5 to FORNECEDOR DOIS, so F3 is refused
        // for mixed suppliers.
        for (int n : {2, 5}) {
            f.on(n);
            f.key(Qt::Key_Space);
        }
        QCOMPARE(testsupport::alertsDuring([&] { f.key(Qt::Key_F3); }),
                 QStringList{purchases::billing::msgFornecedoresDiferentes});
        // No payable was written by either refusal.
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), 0);
    }

    // Two marked purchases billed by keys: F3 opens the payables window with their total,
    // INS proposes the next title and the balance, Enter saves it, F2 writes the payable.
    void bills_data() { testsupport::addEngineRows(); }
    void bills()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.maio();
        for (int n : {2, 3}) {
            f.on(n);
            f.key(Qt::Key_Space);
        }
        QStringList seen;
        // The callback runs while the payables window is open, because F3 blocks until that window
        // closes.
        auto watcher = testsupport::whenModal<purchases::Tfrmparcelamento>([&](purchases::Tfrmparcelamento* p) {
            const auto text = [p](const char* name) { return named<QLineEdit>(*p, QLatin1String(name))->text(); };
            seen << text("edtvalor") << text("edtdocumento") << text("edtdata") << text("edtcodigocli")
                 << text("edtnome");
            named<ui::common::DataGrid>(*p, QStringLiteral("dbgridpgto"))->setFocus();
            // Insert on the installments grid proposes the next title, D3-01, for the whole open
            // balance of 350,00.
            QTest::keyClick(keyTarget(p), Qt::Key_Insert);
            seen << text("edtdup") << text("edtvlparcela");
            // The three Returns step through the installment's fields and save it, which brings
            // the amount paid to 350,00 and the balance to 0,00.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(keyTarget(p), Qt::Key_Return);
            seen << text("edtpgto_feito") << text("edtsaldo");
            QTest::keyClick(keyTarget(p), Qt::Key_F2);
        });
        f.key(Qt::Key_F3);
        testsupport::stop(watcher);
        // The payables window opens with the marked total of 350,00 (200,00 + 150,00) and the last
        // document, D3. The date 06/05/2026 is purchase 3's issue date, and FORNECEDOR UM is the
        // supplier code 1.
        QCOMPARE(seen, (QStringList{"350,00", "D3", "06/05/2026", "1", "FORNECEDOR UM", "D3-01", "350,00", "350,00",
                                    "0,00"}));
        const QList<QSqlRecord> cp =
            f.store.banco().rows(QStringLiteral("select nro,documento,valor,movimento,codigo from cp"));
        QCOMPARE(cp.size(), 1);
        // nro 701 and movimento 500 come from the counters the Fixture set to 700 and 499.
        QCOMPARE(cp[0].value(0).toInt(), 701);
        QCOMPARE(cp[0].value(1).toString(), QStringLiteral("D3-01"));
        QCOMPARE(cp[0].value(2).toDouble(), 350.0);
        QCOMPARE(cp[0].value(3).toInt(), 500);
        // Billing clears this workstation's marks, so the marked sum drops back to 0,00.
        QCOMPARE(f.marks(store::nomecomputador()), QList<int>());
        QCOMPARE(f.field("edtmarcados")->text(), QStringLiteral("0,00"));
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select count(*) from compra where lctofinanceiro=true")).toInt(),
                 4);

        // Each billed purchase shows the billing's payables under "Faturamento"; one billed
        // by other means shows none of them.
        QStringList faturamento;
        for (int n : {2, 3, 4}) {
            f.on(n);
            // Return on each purchase opens its read-only view. The view's installments grid is
            // read as column 0 (title) and column 2 (amount), and Escape closes it.
            auto watcher = testsupport::whenModal<purchases::Tfrmnfcb>([&](purchases::Tfrmnfcb* v) {
                const ui::common::RowSource* rows =
                    named<ui::common::DataGrid>(*v, QStringLiteral("dbgridparcelas"))->rowSource();
                QStringList linhas;
                for (int r = 0; r < rows->rowCount(); ++r)
                    linhas << rows->index(r, 0).data().toString() + QLatin1Char(' ') + rows->index(r, 2).data().toString();
                faturamento << QStringLiteral("%1: %2").arg(n).arg(linhas.join(QLatin1Char(',')));
                QTest::keyClick(keyTarget(v), Qt::Key_Escape);
            });
            f.key(Qt::Key_Return);
            testsupport::stop(watcher);
        }
        // Both billed purchases show the same single payable. Purchase 4 shows none.
        QCOMPARE(faturamento, (QStringList{"2: D3-01 350,00", "3: D3-01 350,00", "4: "}));
    }

    // The billing takes the purchases' own total and supplier: a total retyped lower still
    // asks about the short split, one retyped higher cannot hide an over-split, and a code
    // left with Down (its old name still shown) bills no one else. Nothing is written.
    void billingChecksThePurchases_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("alerts");
        for (Engine e : testsupport::engines()) {
            // Returns the new row, so that the remaining columns can be chained onto it with <<;
            // the row name joins the engine and the case.
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                       << e;
            };
            // Purchases 2 and 3 total 350,00. A total of 100 asks about a split smaller than the
            // total, and a total of 400 reports the split as too large.
            row("total lowered") << "edtvalor" << "100" << QStringList{purchases::billing::perguntaParceladoMenor};
            row("total raised") << "edtvalor" << "400" << QStringList{purchases::billing::msgParceladoMaior};
            // Code 2 is left with Down, not Return, so the shown name stays FORNECEDOR UM, and
            // billing refuses a supplier other than the purchases' own.
            row("supplier left with Down") << "edtcodigocli" << "2"
                                           << QStringList{purchases::billing::msgOutroFornecedor};
        }
    }
    void billingChecksThePurchases()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, alerts);
        Fixture f(engine);
        QStringList seen;
        QString nome;
        inPayables(f, [&](Tfrmparcelamento* p) {
            retype(p, qPrintable(field), typed);
            // Down leaves the retyped field without the Return that would apply it.
            press(p, Qt::Key_Down);
            nome = text(p, "edtnome");
            parcelas(p)->setFocus();
            press(p, Qt::Key_Insert);
            for (int i = 0; i < 3; ++i)
                press(p, Qt::Key_Return);
            // A single installment, D3-01, is made, so F2 reaches the checks on total and
            // supplier.
            QCOMPARE(titulos(p), QStringList{QStringLiteral("D3-01")});
            // Escape is the key given to alertsDuring for answering alerts. The short-split
            // question is declined this way, so the window stays open.
            seen = testsupport::alertsDuring([&] { press(p, Qt::Key_F2); }, Qt::Key_Escape);
            QVERIFY(p->isVisible());
        });
        QCOMPARE(seen, alerts);
        QCOMPARE(nome, QStringLiteral("FORNECEDOR UM"));
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), 0);
        // Nothing was billed: there are no payables and both marks remain.
        QCOMPARE(f.marks(store::nomecomputador()), (QList<int>{2, 3}));
    }

    // The payables window by keys: Enter and Delete on an empty list say there is nothing;
    // the document takes no more than its titles leave room for, so each title stays
    // unique; "..." cancelled keeps the supplier; F3 splits by the plan chosen, Enter opens
    // an installment and Esc goes back, Delete asks, Insert proposes the balance, F2 bills.
    void payablesKeys_data() { testsupport::addEngineRows(); }
    void payablesKeys()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        QStringList seen;
        QStringList steps;
        inPayables(f, [&](Tfrmparcelamento* p) {
            parcelas(p)->setFocus();
            // With no installments yet, Return and Delete each give their own "nothing there"
            // alert.
            seen << testsupport::alertsDuring([&] { press(p, Qt::Key_Return); })
                 << testsupport::alertsDuring([&] { press(p, Qt::Key_Delete); });

            // The supplier by code: one that names no one is emptied; the purchases' is shown.
            retype(p, "edtcodigocli", QStringLiteral("77"));
            seen << testsupport::alertsDuring([&] { press(p, Qt::Key_Return); });
            // Code 77 names no one, so the field is emptied and "" is recorded.
            steps << text(p, "edtcodigocli");
            retype(p, "edtcodigocli", QStringLiteral("1"));
            press(p, Qt::Key_Return);
            // A valid code followed by Return moves focus on to the document field.
            steps << p->focusWidget()->objectName();

            retype(p, "edtdocumento", QStringLiteral("NF-12345678X"));
            steps << text(p, "edtdocumento");

            // The supplier search is cancelled with Escape. Code 1 and its name must survive, with
            // no alert.
            auto busca = testsupport::whenModal<parties::Tfrmbuscacli>(
                [](parties::Tfrmbuscacli* b) { QTest::keyClick(keyTarget(b), Qt::Key_Escape); });
            seen << testsupport::alertsDuring([&] { named<QPushButton>(*p, QStringLiteral("btbuscacli"))->click(); });
            testsupport::stop(busca);
            steps << text(p, "edtcodigocli") << text(p, "edtnome");

            parcelas(p)->setFocus();
            // The plan chooser is accepted with Return on its current plan. That plan splits into
            // three titles, each the document plus -01, -02 or -03.
            auto plano = testsupport::whenModal<purchases::Tfrmbuscapgto>(
                [](purchases::Tfrmbuscapgto* b) { QTest::keyClick(keyTarget(b), Qt::Key_Return); });
            press(p, Qt::Key_F3);
            testsupport::stop(plano);
            steps << titulos(p).join(QLatin1Char(' '));

            parcelas(p)->goToRow(1);
            // Return on row 1 opens its installment: 350,00 / 3 rounded to 116,67, titled
            // NF-1234567-02. Escape returns focus to the grid.
            press(p, Qt::Key_Return);
            steps << text(p, "edtdup") << text(p, "edtvlparcela");
            press(p, Qt::Key_Escape);
            QCOMPARE(p->focusWidget(), parcelas(p));

            parcelas(p)->goToRow(2);
            // Delete on the third title asks first. Once it is gone, two titles remain and the
            // balance is 116,67.
            seen << testsupport::alertsDuring([&] { press(p, Qt::Key_Delete); });
            steps << titulos(p).join(QLatin1Char(' ')) << text(p, "edtsaldo");
            // Insert proposes the freed title NF-1234567-03 for that balance. Saving it with three
            // Returns leaves 0,00, and F2 bills and closes the window.
            press(p, Qt::Key_Insert);
            steps << text(p, "edtdup") << text(p, "edtvlparcela");
            for (int i = 0; i < 3; ++i)
                press(p, Qt::Key_Return);
            steps << text(p, "edtsaldo");
            press(p, Qt::Key_F2);
            QVERIFY(!p->isVisible());
        });
        // The four alerts, in order: Return and Delete on the empty list, the unknown code 77, and
        // the delete question.
        QCOMPARE(seen, (QStringList{QStringLiteral("Não existe parcela para alterar !"), purchases::msgSemParcela,
                                    QStringLiteral("O cadastro solicitado não foi encontrado !"),
                                    purchases::perguntaApagarParcela}));
        QCOMPARE(steps, (QStringList{"", "edtdocumento", "NF-1234567", "1", "FORNECEDOR UM", "NF-1234567-01 NF-1234567-02 NF-1234567-03",
                                     "NF-1234567-02", "116,67", "NF-1234567-01 NF-1234567-02", "116,67",
                                     "NF-1234567-03", "116,67", "0,00"}));
        QStringList written;
        for (const QSqlRecord& r :
             f.store.banco().rows(QStringLiteral("select documento,codigo,nome from cp order by nro")))
            written << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), r.value(1).toString(),
                                                      r.value(2).toString());
        // Three payables are written in order, each with the typed document's title and supplier
        // 1.
        QCOMPARE(written, (QStringList{"NF-1234567-01 1 FORNECEDOR UM", "NF-1234567-02 1 FORNECEDOR UM",
                                       "NF-1234567-03 1 FORNECEDOR UM"}));
    }

    // F5 and Ctrl+P print the list the screen shows (by issue date, kind and billing
    // state), with that list's own totals.
    void listPrintsTheScreen_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e);
            QTest::newRow(qPrintable(name + " F5")) << e << int(Qt::Key_F5) << int(Qt::NoModifier);
            QTest::newRow(qPrintable(name + " Ctrl+P")) << e << int(Qt::Key_P) << int(Qt::ControlModifier);
        }
    }
    void listPrintsTheScreen()
    {
        QFETCH(Engine, engine);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f(engine);
        // Purchase 8 was issued in April and received in May: not the browser's.
        f.store.banco().exec(QStringLiteral("insert into compra (numero,codigo,status,tipo,lctofinanceiro,emissao,data,"
                                            "documento,ICMS_VlNF) values (8,1,'B',1,false,?,?,'D8',30)"),
                             {QDate(2026, 4, 30), QDate(2026, 5, 2)});
        // With preview on, F5 and Ctrl+P open a QPrintPreviewDialog, which printedList intercepts.
        // reloadPath makes the program read the new setting.
        f.store.dm().dblocal().exec(QStringLiteral("update path set preview=?"), {true});
        f.store.dm().reloadPath();
        f.maio();
        named<QRadioButton>(*f.w, QStringLiteral("rgtributado1"))->click();
        named<QRadioButton>(*f.w, QStringLiteral("rgfinanceiro1"))->click();
        QCOMPARE(f.listed(), (QList<int>{2, 3, 5}));
        QString layout;
        const QStringList words = printedList(f, key, Qt::KeyboardModifiers(modifiers), layout);
        QStringList documentos;
        for (const QString& w : words)
            if (QRegularExpression(QStringLiteral("^D\\d$")).match(w).hasMatch())
                documentos << w;
        QCOMPARE(documentos, (QStringList{"D2", "D3", "D5"}));
        // The printed total is 400,00, the screen's total for 2, 3 and 5, not 430,00 with purchase
        // 8.
        QVERIFY2(layout.contains(QStringLiteral("Total R$ 400,00")), qPrintable(layout));
        QVERIFY2(layout.contains(QStringLiteral("De 01/05/2026 à 31/05/2026")), qPrintable(layout));
        QCOMPARE(f.field("edttotal")->text(), QStringLiteral("400,00"));
    }

    // A CNPJ typed as the supplier and applied by a click, without Enter, is looked up as
    // Enter would; a number that names no one is refused, not read as a code it is not.
    void supplierByDocument_data() { testsupport::addEngineRows(); }
    void supplierByDocument()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.store.banco().exec(QStringLiteral("update cliente set cnpj='11222333000181' where codigo=2"));
        f.maio();
        // The CNPJ is only set as text. The radio click then applies the filter, resolving the
        // CNPJ to code 2 and name just as Return would.
        f.field("edtcodigo")->setText(QStringLiteral("11222333000181"));
        named<QRadioButton>(*f.w, QStringLiteral("rgtributado1"))->click();
        QCOMPARE(f.listed(), QList<int>{5});
        QCOMPARE(f.field("edtcodigo")->text(), QStringLiteral("2"));
        QCOMPARE(f.field("edtnome")->text(), QStringLiteral("FORNECEDOR DOIS"));
        f.field("edtcodigo")->setText(QStringLiteral("99999999999999"));
        QCOMPARE(testsupport::alertsDuring(
                     [&] { named<QPushButton>(*f.w, QStringLiteral("btaplicar"))->click(); }),
                 QStringList{QStringLiteral("O cliente solicitado não foi encontrado !")});
        QCOMPARE(f.field("edtcodigo")->text(), QString());
        // After the refusal the supplier filter is empty, and the single radio choice still set
        // lists 2, 3, 4 and 5.
        QCOMPARE(f.listed(), (QList<int>{2, 3, 4, 5}));
    }

    // D and Ctrl+S on an empty list say there is no purchase; on a purchase without its
    // invoice file D says so and Ctrl+S offers where to save; F6 asks before reversing.
    void purchaseKeys_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<bool>("saveDialog");
        for (Engine e : testsupport::engines()) {
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                       << e;
            };
            row("D, none") << int(Qt::Key_D) << int(Qt::NoModifier) << false
                           << QStringList{reports::danfe::semDocumento} << false;
            row("D, no file") << int(Qt::Key_D) << int(Qt::NoModifier) << true << QStringList{reports::danfe::semXml}
                              << false;
            row("Ctrl+S, none") << int(Qt::Key_S) << int(Qt::ControlModifier) << false
                                << QStringList{reports::danfe::semCompraParaSalvar} << false;
            row("Ctrl+S, chosen nothing") << int(Qt::Key_S) << int(Qt::ControlModifier) << true << QStringList()
                                          << true;
            row("F6, declined") << int(Qt::Key_F6) << int(Qt::NoModifier) << true
                                << QStringList{purchases::perguntaEstornar} << false;
        }
    }
    void purchaseKeys()
    {
        QFETCH(Engine, engine);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, listed);
        QFETCH(QStringList, alerts);
        QFETCH(bool, saveDialog);
        Fixture f(engine);
        // Signed in as a clerk who may reverse purchases.
        f.store.banco().exec(QStringLiteral("insert into funcion (codigo,nome,codenome) values (4,'ANA LIMA','ANA')"));
        f.store.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (4,?)"),
                             {store::access::estornarCompra});
        f.store.dm().user.quementrou = 4;
        // Without this, the list stays on the current month, which is empty.
        if (listed) {
            f.maio();
            f.on(1);
        }
        const QList<int> before = f.listed();
        bool asked = false;
        // The save dialog is rejected as soon as it opens. `asked` tells whether Ctrl+S got as far
        // as offering it.
        auto dialog = testsupport::whenModal<QFileDialog>([&](QFileDialog* d) {
            asked = true;
            d->reject();
        });
        // Escape answers any question, so the F6 reversal is declined.
        QCOMPARE(testsupport::alertsDuring([&] { f.key(key, Qt::KeyboardModifiers(modifiers)); }, Qt::Key_Escape),
                 alerts);
        testsupport::stop(dialog);
        QCOMPARE(asked, saveDialog);
        // None of the keys changes the list, and purchase 1 stays at status B, so nothing was
        // reversed.
        QCOMPARE(f.listed(), before);
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select status from compra where numero=1")).toString(),
                 QStringLiteral("B"));
    }

    // Enter shows the purchase read-only; Esc closes it.
    void opens()
    {
        Fixture f(Engine::SQLite);
        f.maio();
        f.on(3);
        QStringList seen;
        auto watcher = testsupport::whenModal<purchases::Tfrmnfcb>([&](purchases::Tfrmnfcb* v) {
            // The read-only view shows purchase 3's number, document, supplier, value and issue
            // date.
            for (const char* name : {"numero", "documento", "nome", "ICMS_VlNF", "emissao"})
                seen << named<QLineEdit>(*v, QLatin1String(name))->text();
            QTest::keyClick(keyTarget(v), Qt::Key_Escape);
        });
        f.key(Qt::Key_Return);
        testsupport::stop(watcher);
        QCOMPARE(seen, (QStringList{"3", "D3", "FORNECEDOR UM", "150,00", "06/05/2026"}));
        // Closing the view returns focus to the grid.
        QCOMPARE(f.w->focusWidget(), f.grid());
    }

    // On the clerk's 1366x768 screen the supplier's name, the key and the dates of billed
    // (bold) rows show whole, in the browser and in the purchase it opens.
    void showsWholeOnTheScreen()
    {
        Fixture f(Engine::SQLite);
        // The key is 44 characters long, which tests the width of the key field.
        const QString chave(44, QLatin1Char('8'));
        f.store.banco().exec(QStringLiteral("update cliente set nome=? where codigo=1"), {testsupport::longestName});
        f.store.banco().exec(QStringLiteral("update compra set chave=? where numero=3"), {chave});
        // The browser has to fit the 1366x768 screen before the long name is checked.
        QVERIFY(testsupport::fitsTheScreen(*f.w));
        f.maio();
        f.field("edtcodigo")->setFocus();
        // Typed as keys so that Return applies the code and fills the supplier's name field.
        QTest::keyClicks(f.field("edtcodigo"), QStringLiteral("1"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtnome")->text(), testsupport::longestName);
        QVERIFY2(testsupport::showsWhole(*f.field("edtnome"), testsupport::longestName),
                 qPrintable(QString::number(f.field("edtnome")->width())));

        QFont bold = f.grid()->font();
        bold.setBold(true);
        // The usable width of a cell is its column width minus the focus frame's margin plus one
        // pixel, on each side.
        const int margins = 2 * (f.grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid()) + 1);
        // Columns 1 and 2 hold 10-character dates. They are measured in bold, the font of billed
        // rows.
        for (int column : {1, 2}) {
            const QString date = f.grid()->model()->index(0, column).data().toString();
            QCOMPARE(date.size(), 10);
            QVERIFY2(f.grid()->columnWidth(column) - margins >= QFontMetrics(bold).horizontalAdvance(date),
                     qPrintable(QString::number(f.grid()->columnWidth(column))));
        }

        f.on(3);
        bool whole = false;
        auto watcher = testsupport::whenModal<purchases::Tfrmnfcb>([&](purchases::Tfrmnfcb* v) {
            // In the view, the long name and the whole 44-character key must both fit, and the key
            // must be shown unchanged.
            whole = testsupport::fitsTheScreen(*v)
                && testsupport::showsWhole(*named<QLineEdit>(*v, QStringLiteral("nome")), testsupport::longestName)
                && testsupport::showsWhole(*named<QLineEdit>(*v, QStringLiteral("chave")), chave)
                && named<QLineEdit>(*v, QStringLiteral("chave"))->text() == chave;
            QTest::keyClick(keyTarget(v), Qt::Key_Escape);
        });
        f.key(Qt::Key_Return);
        testsupport::stop(watcher);
        QVERIFY(whole);
    }
};

// Creates the application and runs every test slot. The .moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PostedPurchasesWindowTest)
#include "test_posted_purchases_window.moc"
