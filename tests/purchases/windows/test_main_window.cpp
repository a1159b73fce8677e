/*
 * Drives the purchases main window, Tfrmprinc, on a small store, pressing its keys and buttons and
 * checking what is stored, which alerts and windows appear, and where focus and selection end. A
 * Fixture fills the store and, unless a password test asks otherwise, turns the password off.
 * create() builds ProgramServices and the window, with ChosenFile answering the invoice-file
 * choice and a watcher that records and closes each express-purchase window. open() only shows the
 * window, while opened() also waits for sign-in (entrou) and activation, so tests expecting alerts
 * at start-up call open() inside alertsDuring. Several tests repeat per engine from
 * testsupport::engines(); a remote store reaches its data folder through a file relay.
 */
#include "inbox/signature/AssinaXml.h"
#include "purchases/lists/NotasCanceladas.h"
#include "purchases/windows/InstallmentsPage.h"
#include "app/gui/ProgramServices.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "intake/import/ImportaNfe.h"
#include "labels/windows/Tfrmetiquetadora.h"
#include "purchases/association/AjusteItem.h"
#include "purchases/posting/Baixar.h"
#include "purchases/reversal/ApagaCompra.h"
#include "purchases/windows/PurchaseGrids.h"
#include "purchases/windows/Tfrmajusteprod.h"
#include "reports/danfe/Imprimedanfe.h"
#include "purchases/windows/TFrmcompras.h"
#include "purchases/windows/Tfrmprinc.h"
#include "store/sql/Assignments.h"
#include "support/Alerts.h"
#include "support/HistoryWindows.h"
#include "support/InvoiceBuilder.h"
#include "support/KeyboardReach.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/PdfProbe.h"
#include "support/ScreenFit.h"
#include "support/RunningRelay.h"
#include "support/TestCertificates.h"
#include "support/TestStore.h"
#include "ui/common/FileChoice.h"
#include "ui/common/Colours.h"
#include "ui/common/DataGrid.h"
#include "ui/common/PagedQueryModel.h"
#include "purchases/windows/Tfrm_obs.h"
#include "purchases/windows/Tfrmcompraex.h"
#include "ui/common/Tfrmalerta.h"
#include "ui/common/Tfrmsenha.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QStyle>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using purchases::Tfrmprinc;
namespace grids = purchases::grids;
using store::Engine;
using store::sql::Insert;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

ui::common::DataGrid* grid(const QWidget& window, const char* name)
{
    return named<ui::common::DataGrid>(window, QLatin1String(name));
}

// The rows a grid lists.
ui::common::PagedQueryModel* rows(const QWidget& window, const char* name)
{
    // qobject_cast yields null if the grid's row source is not a PagedQueryModel; the grids read
    // here are expected to be.
    return qobject_cast<ui::common::PagedQueryModel*>(grid(window, name)->rowSource());
}

// The purchase the list stands on, 0 when none.
int currentPurchase(const QWidget& window)
{
    const int row = grid(window, "dbgridcompra")->currentRow();
    return rows(window, "dbgridcompra")->record(row).value(QStringLiteral("numero")).toInt();
}

QPushButton* button(const QWidget& window, const char* name)
{
    return named<QPushButton>(window, QLatin1String(name));
}

// The buttons of the selected purchase, and of the selected item.
const QList<const char*> purchaseButtons{"btnova", "btapaga", "btbaixar", "btbaixados",
                                         "btsalvaxml", "btdanfe", "btexpressa", "btconferencia"};
const QList<const char*> itemButtons{"btajuste", "btdesassociar_prod", "btassociar_prod",
                                     "bthistoricoprod", "btetiqueta", "SpeedButton1"};


// One supplier, product 5 priced 14, and three purchases of that supplier: 10 and 11 open, 12
// posted, each with document numero*100 and total 100.
void fillStore(store::Database& db)
{
    db.exec(Insert(QStringLiteral("cliente"))
                .integer(QStringLiteral("codigo"), 1)
                .text(QStringLiteral("nome"), QStringLiteral("DISTRIBUIDORA UM"))
                .text(QStringLiteral("cnpj"), QStringLiteral("11.222.333/0001-81"))
                .statement());
    db.exec(Insert(QStringLiteral("produtos"))
                .integer(QStringLiteral("codigo"), 5)
                .text(QStringLiteral("ref"), QStringLiteral("REF5"))
                .text(QStringLiteral("descricao"), QStringLiteral("PRODUTO CINCO"))
                .number(QStringLiteral("venda"), 14)
                .flag(QStringLiteral("apagado"), false)
                .statement());
    // tipo 0 for 10 and 12 and tipo 1 for 11; the F5 cases show 11 opening as an express purchase
    // with its document 1100.
    const auto compra = [&db](int numero, const char* status, int tipo) {
        db.exec(Insert(QStringLiteral("compra"))
                    .integer(QStringLiteral("numero"), numero)
                    .integer(QStringLiteral("codigo"), 1)
                    .text(QStringLiteral("status"), QString::fromLatin1(status))
                    .integer(QStringLiteral("tipo"), tipo)
                    .text(QStringLiteral("documento"), QString::number(numero * 100))
                    .date(QStringLiteral("emissao"), QDate(2026, 1, 5))
                    .number(QStringLiteral("ICMS_VlNF"), 100)
                    .statement());
    };
    // 12 has status B, so the open list shows only 10 and 11.
    compra(10, "O", 0);
    compra(11, "O", 1);
    compra(12, "B", 0);
    // Item 1 has quantity 2 and item 2 has 8, both at cost 10. That gives totals of 20 and 80 in a
    // purchase of 100, the 20,00 and 80,00 percentages the item grid shows. Without codigo, an
    // item has no product.
    const auto item = [&db](int numero, int item, std::optional<int> codigo) {
        Insert i(QStringLiteral("compra1"));
        i.integer(QStringLiteral("numero"), numero)
            .integer(QStringLiteral("item"), item)
            .number(QStringLiteral("qtde"), item == 1 ? 2 : 8)
            .number(QStringLiteral("custo"), 10)
            .number(QStringLiteral("custoreal"), 10)
            .text(QStringLiteral("descricaonfe"), QStringLiteral("ITEM %1").arg(item));
        if (codigo)
            i.integer(QStringLiteral("codigo"), *codigo);
        db.exec(i.statement());
    };
    // Item 1 is tied to product 5 and item 2 to none, so item 2 is shown sky blue and keeps the
    // purchase from being posted.
    item(10, 1, 5);
    item(10, 2, std::nullopt);
    // Two installments of 50, titled 1000/1 and 1000/2, due on the 5th of February and March;
    // posting purchase 10 turns them into two cp rows.
    for (int n : {1, 2})
        db.exec(Insert(QStringLiteral("compra2"))
                    .integer(QStringLiteral("numero"), 10)
                    .text(QStringLiteral("dup"), QStringLiteral("1000/%1").arg(n))
                    .date(QStringLiteral("venc"), QDate(2026, 1 + n, 5))
                    .number(QStringLiteral("valor"), 50)
                    .statement());
}

// A config row for program COMPRAS with senha false, in the local database, lets sign-in go
// through as AUTOMATICO without the password window.
void noPassword(store::Tdm& dm)
{
    dm.dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
}

// "INS - Novo" answered with the test's own file, without a dialog.
class ChosenFile : public ui::common::FileChoice {
public:
    // calls_ refers to the fixture's calls list, which must outlive this object.
    explicit ChosenFile(QStringList& calls) : calls_(calls) {}
    // Each call records escolhe and returns whatever file the test set, so the window imports that
    // file without a dialog.
    QString choose(QWidget*, const QString&) override
    {
        calls_ << QStringLiteral("escolhe");
        return file;
    }
    QString file;

private:
    QStringList& calls_;
};

// The main window on a small store, with the program's services. A workstation of a
// server store reaches its data folder through the file relay.
struct Fixture {
    testsupport::TestStore store;
    // Set only for a remote store; its port is handed to the store, so the data folder is reached
    // through the relay.
    std::optional<testsupport::RunningRelay> relay;
    QStringList calls;
    // Declared after calls, so calls already exists when chosen takes a reference to it.
    ChosenFile chosen{calls};
    std::unique_ptr<ProgramServices> services;
    // Declared after services, so the window is destroyed before the services it was built with.
    std::unique_ptr<Tfrmprinc> w;

    // The relay is started before fillStore; the password is switched off after the data is in
    // place.
    explicit Fixture(Engine engine = Engine::SQLite, bool password = false) : store(engine)
    {
        if (store.dm().isRemote()) {
            relay.emplace(store.dm().pastadados());
            testsupport::useRelay(store, relay->port);
        }
        fillStore(store.banco());
        if (!password)
            noPassword(store.dm());
    }

    void create()
    {
        // The window gets the program's main-window services, with only invoiceFile answered by
        // chosen.
        services = std::make_unique<ProgramServices>(store.dm());
        purchases::MainWindowServices s = services->mainWindow();
        s.invoiceFile = chosen;
        w = std::make_unique<Tfrmprinc>(store.dm(), s);
        // The express purchase window says which purchase it shows and goes back at once.
        expressWindows = testsupport::whenModal<purchases::Tfrmcompraex>(
            [this](purchases::Tfrmcompraex* x) {
                // The document field is appended to expressa and trimmed, so a new express
                // purchase records just expressa and purchase 11 records expressa 1100.
                calls << (QStringLiteral("expressa ") + named<QLineEdit>(*x, QStringLiteral("edtdocumento"))->text())
                             .trimmed();
                // reject closes the express window without saving, so the action that opened it
                // returns.
                x->reject();
            },
            3600000, true);
    }

    // Stops the express-window watcher before any member is destroyed.
    ~Fixture() { testsupport::stop(expressWindows); }
    QPointer<QTimer> expressWindows;

    // Does not wait: tests that expect alerts or the sign-in window at start-up call open inside
    // their own watchers.
    Tfrmprinc& open()
    {
        create();
        w->show();
        w->activateWindow();
        return *w;
    }

    // Waits for sign-in to finish (entrou) and for the window to be active; the lambda confines
    // QVERIFY's early return to itself.
    Tfrmprinc& opened()
    {
        open();
        [&] {
            QTRY_VERIFY(w->entrou());
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }();
        return *w;
    }

    void key(int k)
    {
        QTest::keyClick(keyTarget(w.get()), Qt::Key(k));
    }

    int current() const { return currentPurchase(*w); }

    // Alerts shown while `action` runs, each answered with `answer`.
    QStringList alertsDuring(const std::function<void()>& action, Qt::Key answer = Qt::Key_Return)
    {
        const QStringList seen = testsupport::alertsDuring(action, answer);
        // The window system brings the window back once the alert is gone; this one must
        // be asked.
        if (w && !seen.isEmpty()) {
            w->activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        }
        return seen;
    }

    // The search and adjustment windows shown while `action` runs, each by the invoice
    // description it shows: the search then chooses its current product or is left, each
    // adjustment is left with Escape.
    QStringList itemWindowsDuring(const std::function<void()>& action, bool chooseProduct)
    {
        // Both watchers are set before the action, since one key may open a search and then one or
        // more adjustments, and both are stopped after it.
        QStringList seen;
        auto search = whenModal<catalogue::Tfrmbuscaprod>(
            [&](catalogue::Tfrmbuscaprod* b) {
                seen << QStringLiteral("busca ") + named<QLineEdit>(*b, QStringLiteral("edtdescricao"))->text();
                // Return chooses the search's current product; Escape leaves the search without
                // one.
                QTest::keyClick(keyTarget(b), chooseProduct ? Qt::Key_Return : Qt::Key_Escape);
            },
            10000, true);
        auto adjustment = whenModal<purchases::Tfrmajusteprod>(
            [&](purchases::Tfrmajusteprod* a) {
                seen << QStringLiteral("ajuste ") + named<QLineEdit>(*a, QStringLiteral("edtdescnfe"))->text();
                QTest::keyClick(keyTarget(a), Qt::Key_Escape);
            },
            10000, true);
        action();
        testsupport::stop(search);
        testsupport::stop(adjustment);
        return seen;
    }
};

// The purchases as stored: number, status, item and installment counts; then the payables.
QString storedPurchases(store::Database& db)
{
    // For the seed the result reads "10O/2/2 11O/0/0 12B/0/0 cp0": purchase 10 open with two items
    // and two installments, and no payables.
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral(
        "select numero,status,(select count(*) from compra1 where compra1.numero=compra.numero),"
        "(select count(*) from compra2 where compra2.numero=compra.numero) from compra order by numero"));
    // Purchases come in number order, each as number and status followed by item and installment
    // counts.
    while (q.next())
        out << QStringLiteral("%1%2/%3/%4").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toInt())
                   .arg(q.value(3).toInt());
    out << QStringLiteral("cp%1").arg(db.scalar(QStringLiteral("select count(*) from cp")).toInt());
    return out.join(QLatin1Char(' '));
}

// Purchase 10's items: item, product (- for none), and * once edited.
QString items(store::Database& db)
{
    QStringList out;
    // For the seed this reads "1:5 2:-"; once the adjustment window has been opened on item 1 it
    // reads "1:5* 2:-".
    QSqlQuery q = db.exec(QStringLiteral("select item,codigo,editado from compra1 where numero=10 order by item"));
    while (q.next())
        out << QStringLiteral("%1:%2%3")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString())
                   .arg(q.value(2).toBool() ? QStringLiteral("*") : QString());
    return out.join(QLatin1Char(' '));
}

// Purchases that another workstation or an earlier run left with an item without product.
void openPurchaseWithoutProduct(store::Database& db, int numero)
{
    // Only the columns the checks need; the item has no codigo, so withoutProduct counts it.
    db.exec(QStringLiteral("insert into compra (numero,codigo,status,tipo) values (?,1,'O',0)"), {numero});
    db.exec(QStringLiteral("insert into compra1 (numero,item,qtde,custo) values (?,1,1,1)"), {numero});
}

// Counts purchase numero's items still without product: 0 once every item has been registered or
// associated.
int withoutProduct(store::Database& db, int numero)
{
    const QString sql = QStringLiteral("select count(*) from compra1 where numero=? and codigo is null");
    return db.scalar(sql, {numero}).toInt();
}

// The access key of purchase `numero`.
QString keyOf(store::Database& db, int numero)
{
    return db.scalar(QStringLiteral("select chave from compra where numero=?"), {numero}).toString();
}

// True only when every named button has the given state; used to check that the purchase and item
// button sets switch with the focused grid.
bool allEnabled(const QWidget& window, const QList<const char*>& names, bool enabled)
{
    for (const char* name : names)
        if (button(window, name)->isEnabled() != enabled)
            return false;
    return true;
}

// An invoice with an access key of its own, to import after the default one.
testsupport::Invoice secondInvoice()
{
    // Only the key and number differ from a default Invoice, so it imports as a purchase of its
    // own.
    testsupport::Invoice invoice;
    invoice.chave = QStringLiteral("35260111222333000181550010000099991000099999");
    invoice.nNF = QStringLiteral("9999");
    return invoice;
}

// The invoice another program leaves for the window to import at start-up.
QString writeStartUpInvoice(testsupport::TestStore& store, const QByteArray& content = {})
{
    // compra_ini.xml in the store's work folder is the file the window imports and removes when it
    // activates.
    const QString ini = QDir(store.workdir()).filePath(QStringLiteral("compra_ini.xml"));
    QFile file(ini);
    // If the file cannot be opened nothing is written, but its path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return ini;
}
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Beside the purchase the list stands on, what the check of its invoice's signature found
    // at import; a file changed after signing stands out. A purchase without a check says nothing.
    void signatureStateShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("standsOut");
        QTest::newRow("matches") << QStringLiteral("confere") << QStringLiteral("Assinatura digital da nota: confere")
                                 << false;
        QTest::newRow("does not match")
            << QStringLiteral("nao-confere")
            << QStringLiteral("Assinatura digital da nota: NÃO CONFERE (o arquivo foi alterado depois de assinado)") << true;
        QTest::newRow("absent") << QStringLiteral("ausente")
                                << QStringLiteral("Assinatura digital da nota: ausente (a nota não foi assinada pelo emitente)")
                                << false;
        // No compraassinatura row at all: the label stays empty.
        QTest::newRow("never checked") << QString() << QString() << false;
    }
    void signatureStateShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(bool, standsOut);
        Fixture f;
        // Only purchase 11 gets a state. 10 has none, so the label is empty on it, changes on Down
        // and clears again on Up.
        if (!stored.isEmpty())
            f.store.banco().exec(QStringLiteral("insert into compraassinatura (numero, assinatura) values (11, ?)"), {stored});
        f.opened();
        const auto* label = named<QLabel>(*f.w, QStringLiteral("lblassinatura"));
        QCOMPARE(f.current(), 10);
        QCOMPARE(label->text(), QString());
        f.key(Qt::Key_Down);
        QCOMPARE(f.current(), 11);
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->font().bold(), standsOut);
        // Standing out means bold text in the warning colour; both follow the same flag.
        QCOMPARE(label->palette().color(QPalette::WindowText) == ui::common::colours::warning, standsOut);
        f.key(Qt::Key_Up);
        QCOMPARE(label->text(), QString());
    }

    // "INS - Novo": a signature that does not match is told in an alert, and the new purchase
    // shows it; an unsigned invoice imports without an alert and shows that it has no signature.
    void signatureStateAfterImport_data()
    {
        QTest::addColumn<bool>("signedThenChanged");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QString>("shown");
        QTest::newRow("changed after signing")
            << true << QStringList{intake::msgAssinaturaNaoConfere}
            << QStringLiteral("Assinatura digital da nota: NÃO CONFERE (o arquivo foi alterado depois de assinado)");
        QTest::newRow("unsigned") << false << QStringList{}
                                  << QStringLiteral("Assinatura digital da nota: ausente (a nota não foi assinada pelo emitente)");
    }
    void signatureStateAfterImport()
    {
        QFETCH(bool, signedThenChanged);
        QFETCH(QStringList, alerts);
        QFETCH(QString, shown);
        const testsupport::Invoice invoice;
        QByteArray xml = invoice.xml();
        // The invoice is signed with the test certificate over NFe followed by its key. A digit is
        // then inserted right after the first vUnCom opening tag, so the content no longer matches
        // its signature.
        if (signedThenChanged) {
            const testsupport::TestCertificates certificates;
            QFile pfx(certificates.storeCertificate());
            QVERIFY(pfx.open(QIODevice::ReadOnly));
            xml = inbox::signXml(xml, QStringLiteral("NFe") + invoice.chave, pfx.readAll(),
                                   testsupport::TestCertificates::password());
            const qsizetype at = xml.indexOf("<vUnCom>");
            QVERIFY(at > 0);
            xml.insert(at + int(qstrlen("<vUnCom>")), "1");
        }
        Fixture f;
        // With the sequence at 19, the imported purchase is numbered 20.
        f.store.banco().exec(QStringLiteral("update sistema set COMPRA_Numero_sequencial=19"));
        // chosen.file points Insert at this file with no dialog.
        f.chosen.file = testsupport::writeFile(f.store.workdir(), QStringLiteral("nota.xml"), xml);
        f.opened();
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Insert); }), alerts);
        QTRY_COMPARE(f.current(), 20);
        QCOMPARE(named<QLabel>(*f.w, QStringLiteral("lblassinatura"))->text(), shown);
    }

    void firstActivation()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Talvora v.")));
        // mid(10) skips the ten-character prefix checked just above; the rest must be four
        // dot-separated parts.
        QCOMPARE(w.windowTitle().mid(10).split(QLatin1Char('.')).size(), 4);
        QCOMPARE(rows(w, "dbgridcompra")->rowCount(), 2);  // the posted one is not listed
        QCOMPARE(currentPurchase(w), 10);
        // Column 0 shows issue date 2026-01-05 as 05/01/2026, column 4 the supplier's name.
        QCOMPARE(rows(w, "dbgridcompra")->texto(0, 0), QStringLiteral("05/01/2026"));
        QCOMPARE(rows(w, "dbgridcompra")->texto(0, 4), QStringLiteral("DISTRIBUIDORA UM"));
        // Purchase 10, the current one, fills the items and installments grids, two rows each.
        QCOMPARE(rows(w, "dbgriddetalhesprodnf")->rowCount(), 2);
        QCOMPARE(named<ui::common::DataGrid>(w, QStringLiteral("dbgridpgto"))->rowSource()->rowCount(), 2);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QVERIFY(allEnabled(w, purchaseButtons, true));
        QVERIFY(allEnabled(w, itemButtons, false));
        // With the password off, the user is recorded as code 1, under the name AUTOMATICO.
        QCOMPARE(f.store.dm().user.quementrou, 1);
        QCOMPARE(f.store.dm().user.nomequemfez, QStringLiteral("AUTOMATICO"));
    }

    // An invoice cancelled after its purchase was posted is told once, when the window opens.
    void cancellationAfterPostingTold()
    {
        const QString chave = QStringLiteral("35260111222333000181550010000012001000012000");
        Fixture f;
        f.store.banco().exec(QStringLiteral("update compra set chave=? where numero=12"), {chave});
        // A caixanfe row marks purchase 12's invoice cancelled and not yet warned; 12 is posted,
        // so it is not in the list.
        f.store.banco().exec(QStringLiteral("insert into caixanfe (chave, situacao, compra, recebida) "
                                            "values (?, 'cancelada', 12, 0)"),
                             {chave});
        // The alert comes while the window starts, so open runs inside alertsDuring; the short
        // wait after entrou lets it appear.
        const QStringList seen = f.alertsDuring([&] {
            f.open();
            QTRY_VERIFY(f.w->entrou());
            QTest::qWait(100);
        });
        QCOMPARE(seen.size(), 1);
        // The message names the purchase, invoice number 1200 (12 × 100) and the supplier.
        QVERIFY2(seen.first().contains(QStringLiteral("Compra 12, nota 1200 de DISTRIBUIDORA UM")), qPrintable(seen.first()));
        // avisada is set, so unwarnedCancellations has nothing left to tell on a later start.
        QVERIFY(f.store.banco().scalar(QStringLiteral("select avisada from caixanfe where chave=?"), {chave}).toBool());
        QVERIFY(purchases::lists::unwarnedCancellations(f.store.banco()).isEmpty());
    }

    void itemGridTexts()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* m = rows(w, "dbgriddetalhesprodnf");
        // Texts are found by field name, not position, and trimmed of padding.
        const auto text = [m](int row, const char* field) {
            return m->texto(row, m->columnOf(QLatin1String(field))).trimmed();
        };
        QCOMPARE(text(0, "item_na_nf"), QStringLiteral("001"));
        QCOMPARE(text(1, "item_na_nf"), QStringLiteral("002"));
        QCOMPARE(text(0, "descricao"), QStringLiteral("PRODUTO CINCO"));
        // Item 2 has no product, so its registered price reads 0,00.
        QCOMPARE(text(0, "preco_cadastro"), QStringLiteral("14,00"));
        QCOMPARE(text(1, "preco_cadastro"), QStringLiteral("0,00"));
        // Item 1 is 2 × 10 = 20,00, which is 20% of the total of 100; item 2 is 8 × 10 = 80, hence
        // 80,00.
        QCOMPARE(text(0, "total"), QStringLiteral("20,00"));
        QCOMPARE(text(0, "percentual_na_compra"), QStringLiteral("20,00"));
        QCOMPARE(text(1, "percentual_na_compra"), QStringLiteral("80,00"));
        QCOMPARE(text(0, "calculo_custo"), QStringLiteral("Custo desta compra"));
        // Items without product are sky blue, whole row; the others keep the grid's colour.
        for (int c = 0; c < m->columnCount(); ++c) {
            QCOMPARE(m->index(1, c).data(Qt::BackgroundRole).value<QColor>(), ui::common::colours::azulCeu);
            QVERIFY(!m->index(0, c).data(Qt::BackgroundRole).isValid());
        }
        auto* p = named<ui::common::DataGrid>(w, QStringLiteral("dbgridpgto"))->rowSource();
        QCOMPARE(p->index(0, 0).data().toString(), QStringLiteral("1000/1"));
        QCOMPARE(p->index(0, 1).data().toString(), QStringLiteral("05/02/2026"));
        QCOMPARE(p->index(0, 3).data().toString(), QStringLiteral("Ct.Pagar"));
    }

    // An item whose posting lowers its product's price is marked beside the price; one that
    // keeps or raises it, or does not change it, is not.
    void loweredPriceMarked()
    {
        Fixture f;
        // Item 1 would set product 5's price of 14 to 13.99, lower, so it gets the mark; item 2
        // sets it to 14, no change, so it does not.
        f.store.banco().exec(QStringLiteral("update compra1 set codigo=5,atualizarpreco=true,venda=13.99 where item=1"));
        f.store.banco().exec(QStringLiteral("update compra1 set codigo=5,atualizarpreco=true,venda=14 where item=2"));
        Tfrmprinc& w = f.opened();
        auto* m = rows(w, "dbgriddetalhesprodnf");
        const auto venda = [m](int row) { return m->texto(row, m->columnOf(QStringLiteral("venda"))).trimmed(); };
        QCOMPARE(venda(0), QStringLiteral("▼ 13,99"));
        QCOMPARE(venda(1), QStringLiteral("14,00"));
        // With atualizarpreco cleared and the items shown again through grids::showItems, the mark
        // is gone and the price stays.
        f.store.banco().exec(QStringLiteral("update compra1 set atualizarpreco=false"));
        grids::showItems(*m, 10);
        QCOMPARE(venda(0), QStringLiteral("13,99"));
    }

    // Each key on the purchase grid, on its real result: the purchases as stored after it,
    // the alerts it showed, the windows not written yet it asked for, the purchase then
    // selected.
    void purchaseGridKeys_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("stored");  // empty: as before the key
        QTest::addColumn<int>("selected");
        const QString associated = QStringLiteral("update compra1 set codigo=5");
        const int yes = Qt::Key_Return;
        const int no = Qt::Key_Escape;
        // Every case is repeated per engine, named by the engine and then the case.
        for (Engine e : testsupport::engines()) {
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                    << e;
            };
            // This case sets no file, so nothing is imported and the selection stays on 10.
            row("Insert, no file chosen") << 0 << int(Qt::Key_Insert) << QString() << yes << QStringList()
                                          << QStringList{"escolhe"} << QString() << 10;
            // Delete confirmed removes purchase 10 with its items and installments, and the list
            // moves to 11.
            row("Delete") << 0 << int(Qt::Key_Delete) << QString() << yes
                          << QStringList{purchases::perguntaApagarCompra} << QStringList()
                          << "11O/0/0 12B/0/0 cp0" << 11;
            row("Delete declined") << 0 << int(Qt::Key_Delete) << QString() << no
                                   << QStringList{purchases::perguntaApagarCompra} << QStringList() << QString() << 10;
            // F5 on purchase 10 (tipo 0) opens an express window with no document.
            row("F5 on an invoice purchase") << 0 << int(Qt::Key_F5) << QString() << yes << QStringList()
                                             << QStringList{"expressa"} << QString() << 10;
            // On 11 (tipo 1) the express window shows its document, 1100.
            row("F5 on an express purchase") << 1 << int(Qt::Key_F5) << QString() << yes << QStringList()
                                             << QStringList{"expressa 1100"} << QString() << 11;
            // With every item tied to product 5, confirmed F6 posts 10: status B, its two
            // installments become two cp rows, and 11 is selected.
            row("F6") << 0 << int(Qt::Key_F6) << associated << yes << QStringList{purchases::perguntaBaixar}
                      << QStringList() << "10B/2/2 11O/0/0 12B/0/0 cp2" << 11;
            row("F6 declined") << 0 << int(Qt::Key_F6) << associated << no << QStringList{purchases::perguntaBaixar}
                               << QStringList() << QString() << 10;
            // Posting would lower product 5's price of 14,00 for both items: said before the question.
            row("F6 lowering prices") << 0 << int(Qt::Key_F6)
                                      << QStringLiteral("update compra1 set codigo=5,venda=12,atualizarpreco=true") << no
                                      << QStringList{purchases::lowerPricesNotice(2), purchases::perguntaBaixar}
                                      << QStringList() << QString() << 10;
            // Item 2 has no product, so F6 only warns and asks nothing.
            row("F6 with an item without product") << 0 << int(Qt::Key_F6) << QString() << yes
                                                   << QStringList{purchases::msgFaltaAssociar} << QStringList()
                                                   << QString() << 10;
            // Keys the purchase grid leaves alone: no alert, no call, nothing stored.
            row("F7 is not handled here") << 0 << int(Qt::Key_F7) << QString() << yes << QStringList()
                                          << QStringList() << QString() << 10;
            row("F3 is not handled here") << 0 << int(Qt::Key_F3) << QString() << yes << QStringList()
                                          << QStringList() << QString() << 10;
        }
    }
    void purchaseGridKeys()
    {
        QFETCH(Engine, engine);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(QString, prepare);
        QFETCH(int, answer);
        QFETCH(QStringList, alerts);
        QFETCH(QStringList, calls);
        QFETCH(QString, stored);
        QFETCH(int, selected);
        Fixture f(engine);
        // prepare runs before the window opens, so the first load already sees it.
        if (!prepare.isEmpty())
            f.store.banco().exec(prepare);
        Tfrmprinc& w = f.opened();
        grid(w, "dbgridcompra")->goToRow(row);
        // before is read after the window opened, so anything written at start-up is part of the
        // baseline.
        const QString before = storedPurchases(f.store.banco());
        QCOMPARE(f.alertsDuring([&] { f.key(key); }, Qt::Key(answer)), alerts);
        QCOMPARE(f.calls, calls);
        QCOMPARE(storedPurchases(f.store.banco()), stored.isEmpty() ? before : stored);
        QCOMPARE(f.current(), selected);
        // Whatever the key did, focus ends on the purchase grid.
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
    }

    // "F10 - Compras baixadas" opens the posted purchases; back on the open ones after it.
    void postedPurchasesWindow()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        grid(w, "dbgridcompra")->goToRow(1);
        QString caption;
        // The posted purchases window is closed at once with Escape; the selection on 11 must
        // survive its return.
        auto watcher = testsupport::whenModal<purchases::TFrmcompras>([&](purchases::TFrmcompras* c) {
            caption = c->windowTitle();
            QTest::keyClick(keyTarget(c), Qt::Key_Escape);
        });
        f.key(Qt::Key_F10);
        testsupport::stop(watcher);
        QCOMPARE(caption, QStringLiteral("Compras lançadas"));
        QCOMPARE(f.current(), 11);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
    }

    void newExpressPurchase()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        grid(w, "dbgridcompra")->goToRow(1);
        // The new express purchase button opens an express window with no document, recorded as
        // just expressa.
        button(w, "btn_nvcompraex")->click();
        QCOMPARE(f.calls, QStringList{"expressa"});
    }

    void pagesAndFocus()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* pgcdetalhes = named<QTabWidget>(w, QStringLiteral("pgcdetalhes"));
        auto* produtos = named<QWidget>(w, QStringLiteral("TabSheet1"));
        // Return on the purchase grid switches to the products page (TabSheet1) and its item grid.
        // The two button sets swap, and the purchase grid's background turns to the inactive
        // colour.
        f.key(Qt::Key_Return);
        QCOMPARE(pgcdetalhes->currentWidget(), produtos);
        QCOMPARE(w.focusWidget(), grid(w, "dbgriddetalhesprodnf"));
        QVERIFY(allEnabled(w, itemButtons, true));
        QVERIFY(allEnabled(w, purchaseButtons, false));
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->palette().color(QPalette::Base), ui::common::colours::janela);
        QCOMPARE(grid(w, "dbgridcompra")->palette().color(QPalette::Base), ui::common::colours::tituloInativo);

        f.key(Qt::Key_Escape);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        QVERIFY(allEnabled(w, purchaseButtons, true));
        QVERIFY(allEnabled(w, itemButtons, false));
        QCOMPARE(grid(w, "dbgridcompra")->palette().color(QPalette::Base), ui::common::colours::janela);

        // F9 opens the installments page on its first tab with the installments grid focused;
        // Escape goes back to the products page and the purchase grid.
        f.key(Qt::Key_F9);
        QCOMPARE(pgcdetalhes->currentWidget(), named<QWidget>(w, QStringLiteral("TabSheet7")));
        QCOMPARE(named<QTabWidget>(w, QStringLiteral("pgcpgto"))->currentIndex(), 0);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridpgto"));
        f.key(Qt::Key_Escape);
        QCOMPARE(pgcdetalhes->currentWidget(), produtos);
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        // None of these keys opened a window that records into calls.
        QVERIFY(f.calls.isEmpty());
    }

    // Each key on the item grid, on its real result: the search and adjustment windows it
    // opened (the search choosing the only product, or left), and the items as stored after.
    void itemGridKeys_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("chooseProduct");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("alerts");  // each answered no
        // Every case is repeated per engine; all start with focus on the item grid.
        for (Engine e : testsupport::engines()) {
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                    << e;
            };
            // Enter on item 1, already tied to product 5, opens only the adjustment; afterwards
            // the item reads as edited, 1:5*.
            row("Enter on an item with product") << 0 << int(Qt::Key_Return) << false
                                                 << QStringList{"ajuste ITEM 1"} << "1:5* 2:-" << QStringList();
            // The association ends by opening the adjustment, and Enter opens it once more.
            row("Enter without product, product chosen")
                << 1 << int(Qt::Key_Return) << true << QStringList{"busca ITEM 2", "ajuste ITEM 2", "ajuste ITEM 2"}
                << "1:5 2:5*" << QStringList();
            // Nothing chosen: the adjustment offers to register the item, as its button does.
            row("Enter without product, search cancelled")
                << 1 << int(Qt::Key_Return) << false << QStringList{"busca ITEM 2"} << "1:5 2:-"
                << QStringList{purchases::perguntaCadastrarAutomaticamente};
            // F3 on item 1 unties it from product 5, giving 1:- 2:-; on item 2, already without
            // product, nothing changes.
            row("F3") << 0 << int(Qt::Key_F3) << false << QStringList() << "1:- 2:-" << QStringList();
            row("F3 on an item without product") << 1 << int(Qt::Key_F3) << false << QStringList() << "1:5 2:-" << QStringList();
            // F7 searches whatever the item; when the product is chosen it is tied to the item and
            // the adjustment opens.
            row("F7") << 1 << int(Qt::Key_F7) << true << QStringList{"busca ITEM 2", "ajuste ITEM 2"} << "1:5 2:5*" << QStringList();
            // Searching from item 1 and leaving without a choice keeps its product.
            row("F7, search cancelled") << 0 << int(Qt::Key_F7) << false << QStringList{"busca ITEM 1"}
                                        << "1:5 2:-" << QStringList();
            row("F6 is not handled here") << 0 << int(Qt::Key_F6) << false << QStringList() << "1:5 2:-" << QStringList();
            row("Delete is not handled here") << 0 << int(Qt::Key_Delete) << false << QStringList() << "1:5 2:-" << QStringList();
        }
    }
    void itemGridKeys()
    {
        QFETCH(Engine, engine);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(bool, chooseProduct);
        QFETCH(QStringList, windows);
        QFETCH(QString, stored);
        QFETCH(QStringList, alerts);
        Fixture f(engine);
        Tfrmprinc& w = f.opened();
        // Return first moves to the item grid, where the key under test is sent.
        f.key(Qt::Key_Return);
        grid(w, "dbgriddetalhesprodnf")->goToRow(row);
        QStringList seen;
        // The item windows are watched inside the alert watcher, so an alert from any of them is
        // answered with Escape, meaning no.
        QCOMPARE(f.alertsDuring([&] { seen = f.itemWindowsDuring([&] { f.key(key); }, chooseProduct); }, Qt::Key_Escape),
                 alerts);
        QCOMPARE(seen, windows);
        QCOMPARE(items(f.store.banco()), stored);
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->currentRow(), row);
        // The grid shows the item as stored: sky blue exactly while it has no product.
        const bool semProduto = items(f.store.banco()).split(QLatin1Char(' '))[row].contains(QLatin1Char('-'));
        QCOMPARE(rows(w, "dbgriddetalhesprodnf")->index(row, 0).data(Qt::BackgroundRole).isValid(), semProduto);
    }

    // Answered yes, the offer registers the item as a new product and adjusts it.
    void enterRegistersAnItemNothingMatches_data() { testsupport::addEngineRows(); }
    void enterRegistersAnItemNothingMatches()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmprinc& w = f.opened();
        f.key(Qt::Key_Return);
        grid(w, "dbgriddetalhesprodnf")->goToRow(1);
        QStringList seen;
        // Escape leaves the search, then the offer is answered yes: item 2 gets a new product
        // described as ITEM 2, and the adjustment opens on it.
        QCOMPARE(f.alertsDuring([&] { seen = f.itemWindowsDuring([&] { f.key(Qt::Key_Return); }, false); }),
                 QStringList{purchases::perguntaCadastrarAutomaticamente});
        QCOMPARE(seen, (QStringList{"busca ITEM 2", "ajuste ITEM 2"}));
        const QVariant codigo = f.store.banco().scalar(QStringLiteral("select codigo from compra1 where numero=10 and item=2"));
        QVERIFY(!codigo.isNull());
        QCOMPARE(f.store.banco().scalar(QStringLiteral("select descricao from produtos where codigo=?"), {codigo}).toString(),
                 QStringLiteral("ITEM 2"));
    }

    // The letters the purchase buttons name work on the purchase grid, and only there.
    void lettersOnThePurchaseGrid()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        // With a key set but no XML stored for it, A, plain or with Shift, is told there is no
        // XML.
        const QString chave = QStringLiteral("35260111222333000181550010000010001000010001");
        f.store.banco().exec(QStringLiteral("update compra set chave=? where numero=10"), {chave});
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_A); }), QStringList{reports::danfe::semXml});
        QCOMPARE(f.alertsDuring([&] { QTest::keyClick(keyTarget(&w), Qt::Key_A, Qt::ShiftModifier); }),
                 QStringList{reports::danfe::semXml});
        QStringList offered;
        // K offers to save the XML under the key followed by .xml; the dialog is rejected, so
        // nothing is saved.
        auto dialogs = whenModal<QFileDialog>(
            [&](QFileDialog* d) {
                offered << QFileInfo(d->selectedFiles().value(0)).fileName();
                d->reject();
            },
            10000, true);
        QVERIFY(f.alertsDuring([&] { f.key(Qt::Key_K); }).isEmpty());
        testsupport::stop(dialogs);
        QCOMPARE(offered, QStringList{chave + ".xml"});
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));

        // On the item grid the same A shows nothing and focus stays there.
        f.key(Qt::Key_Return);
        QVERIFY(f.alertsDuring([&] { f.key(Qt::Key_A); }).isEmpty());
        QCOMPARE(w.focusWidget(), grid(w, "dbgriddetalhesprodnf"));
    }

    // C on the purchase grid previews the purchase's receiving slip: every item with its
    // quantity, to count the goods before posting.
    void receivingSlipByKey()
    {
        Fixture f;
        // preview set in the local path table sends printing through a print preview; reloadPath
        // makes the store read the change before the window opens.
        f.store.dm().dblocal().exec(QStringLiteral("update path set preview=?"), {true});
        f.store.dm().reloadPath();
        Tfrmprinc& w = f.opened();
        QCOMPARE(currentPurchase(w), 10);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("conferencia.pdf"));
        // The preview prints to a PDF file so its text can be read back; rejecting the preview
        // afterwards returns to the window.
        auto watcher = whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(pdf);
            d->findChild<QPrintPreviewWidget*>()->print();
            d->reject();
        });
        QVERIFY(f.alertsDuring([&] { f.key(Qt::Key_C); }).isEmpty());
        testsupport::stop(watcher);
        const QString text = testsupport::pdfLayoutText(pdf);
        QVERIFY2(text.contains(QStringLiteral("CONFERÊNCIA DE MERCADORIAS")), qPrintable(text));
        // Each slip line holds item, description and quantity with three decimals: item 1's 2 and
        // item 2's 8.
        QVERIFY2(text.contains(QStringLiteral("1 ITEM 1 2,000")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2 ITEM 2 8,000")), qPrintable(text));
        QCOMPARE(w.focusWidget(), grid(w, "dbgridcompra"));
        // The window's minimum width must not exceed testsupport::screenWidth.
        QVERIFY2(w.minimumSizeHint().width() <= testsupport::screenWidth, "the buttons' row fits the clerk's screen");
    }

    // Every button is pressed from the keyboard: by the key its caption names, or reached by
    // Tab and pressed with Enter.
    void everyButtonWithinReach()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        QCOMPARE(testsupport::buttonsOutOfReach(w), QStringList());
        f.key(Qt::Key_Return);
        QCOMPARE(w.focusWidget(), grid(w, "dbgriddetalhesprodnf"));
        QStringList passed;
        // Tab is pressed at most 20 times from the item grid until the history button has focus;
        // the names passed through go into the failure message.
        for (int i = 0; i < 20 && w.focusWidget() != button(w, "bthistoricoprod"); ++i) {
            QTest::keyClick(keyTarget(&w), Qt::Key_Tab);
            passed << w.focusWidget()->objectName();
        }
        QVERIFY2(w.focusWidget() == button(w, "bthistoricoprod"), qPrintable(passed.join(' ')));
        const auto historico = testsupport::recordHistoryWindows(f.calls);
        QVERIFY(f.alertsDuring([&] { f.key(Qt::Key_Return); }).isEmpty());
        testsupport::stop(historico);
        // Enter on the focused history button opens the history of item 1's product, 5.
        QCOMPARE(f.calls, QStringList{"historico 5"});
    }

    void doubleClickAdjusts()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        auto* itens = grid(w, "dbgriddetalhesprodnf");
        f.key(Qt::Key_Return);
        // Column 2 of item 1's row; on an item with a product, the double click opens only the
        // adjustment.
        const QRect cell = itens->visualRect(rows(w, "dbgriddetalhesprodnf")->index(0, 2));
        const QStringList windows = f.itemWindowsDuring(
            [&] {
                // A double click is a click, then a second press read as a double click.
                QTest::mouseClick(itens->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(itens->viewport(), Qt::LeftButton, {}, cell.center());
            },
            false);
        QCOMPARE(windows, QStringList{"ajuste ITEM 1"});
    }

    void messagesWhenNothingIsSelected()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        f.key(Qt::Key_Return);
        // Item 2 has no product, so the history cannot be made.
        grid(w, "dbgriddetalhesprodnf")->goToRow(1);
        QCOMPARE(f.alertsDuring([&] { button(w, "bthistoricoprod")->click(); }),
                 QStringList{"Não é possível compor o histórico, produto não selecionado !"});
        // The label window opens for each item with a product; the others are named.
        QStringList labelled;
        // Across the two label buttons, one label window opens, for REF5, and each click shows one
        // alert.
        auto labelWindows = whenModal<labels::Tfrmetiquetadora>(
            [&](labels::Tfrmetiquetadora* l) {
                labelled << named<QLineEdit>(*l, QStringLiteral("ref"))->text();
                QTest::keyClick(keyTarget(l), Qt::Key_Escape);
            },
            10000, true);
        QCOMPARE(f.alertsDuring([&] { button(w, "btetiqueta")->click(); }),
                 QStringList{"Nenhum ítem selecionado!"});
        QCOMPARE(f.alertsDuring([&] { button(w, "SpeedButton1")->click(); }),
                 QStringList{"Nenhum ítem selecionado!"});
        testsupport::stop(labelWindows);
        QCOMPARE(labelled, QStringList{"REF5"});
        grid(w, "dbgriddetalhesprodnf")->goToRow(0);
        const auto historico = testsupport::recordHistoryWindows(f.calls);
        QVERIFY(f.alertsDuring([&] { button(w, "bthistoricoprod")->click(); }).isEmpty());
        testsupport::stop(historico);
        QCOMPARE(f.calls, QStringList{"historico 5"});
        w.activateWindow();  // the offscreen platform gives it back to no window
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // With no open purchase at all there is no note to show. Posted elsewhere
        // meanwhile, the listed one cannot be deleted, and the list is read again.
        f.store.banco().exec(QStringLiteral("update compra set status='B'"));
        f.key(Qt::Key_Escape);
        // Purchase 10 was posted behind the window's back, so Delete is refused with
        // msgOperacaoImpossivel and the list, read again, comes back empty.
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Delete); }), QStringList{purchases::msgOperacaoImpossivel});
        QCOMPARE(rows(w, "dbgridcompra")->rowCount(), 0);
        QCOMPARE(rows(w, "dbgriddetalhesprodnf")->rowCount(), 0);
        // With an empty list, the note, F6 and Delete each report that there is nothing to act on.
        QCOMPARE(f.alertsDuring([&] { button(w, "btn_obs")->click(); }),
                 QStringList{"Nenhuma compra selecionada !"});
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_F6); }), QStringList{"Não há documento para baixar !"});
        QCOMPARE(f.alertsDuring([&] { f.key(Qt::Key_Delete); }), QStringList{"Não é possível realizar a operação !"});
    }

    void noteSavedAndReadBack()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        // A purchase's note lives in the data folder under compras as compra_obs_ followed by its
        // number and .txt.
        const QString file = QDir(f.store.dm().pastadados()).filePath(QStringLiteral("compras/compra_obs_10.txt"));
        QString shownFirst = QStringLiteral("?");
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            shownFirst = edtobs->toPlainText();
            QTest::keyClicks(edtobs, QStringLiteral("primeira linha"));
            QTest::keyClick(edtobs, Qt::Key_Return);
            QTest::keyClicks(edtobs, QStringLiteral("segunda"));
            named<QPushButton>(*o, QStringLiteral("btsalvar"))->click();
        });
        button(w, "btn_obs")->click();
        QCOMPARE(shownFirst, QString());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Lines are written ending in CR LF and read back into the note window as plain newlines.
        QCOMPARE(saved.readAll(), QByteArray("primeira linha\r\nsegunda"));

        QString shownAgain;
        // The second opening shows the saved text.
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            shownAgain = edtobs->toPlainText();
            QTest::keyClicks(edtobs, QStringLiteral(" perdida"));
            // Escape leaves without saving, so the typed " perdida" is lost and the file is
            // unchanged.
            QTest::keyClick(edtobs, Qt::Key_Escape);
        });
        button(w, "btn_obs")->click();
        QCOMPARE(shownAgain, QStringLiteral("primeira linha\nsegunda"));
        saved.seek(0);
        QCOMPARE(saved.readAll(), QByteArray("primeira linha\r\nsegunda"));

        // An empty memo saved is an empty file.
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            edtobs->clear();
            named<QPushButton>(*o, QStringLiteral("btsalvar"))->click();
        });
        button(w, "btn_obs")->click();
        QCOMPARE(QFileInfo(file).size(), 0);
    }

    // A note the data folder cannot take is told, and the window keeps the text for
    // another try.
    void noteNotSavedStaysOpen()
    {
        Fixture f;
        Tfrmprinc& w = f.opened();
        const QString folder = QDir(f.store.dm().pastadados()).filePath(QStringLiteral("compras"));
        // A plain file takes the compras folder's name, so the note file cannot be created there.
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QStringList alerts;
        bool stayedOpen = false;
        QString kept;
        whenModal<purchases::Tfrm_obs>([&](purchases::Tfrm_obs* o) {
            auto* edtobs = named<QPlainTextEdit>(*o, QStringLiteral("edtobs"));
            auto* btsalvar = named<QPushButton>(*o, QStringLiteral("btsalvar"));
            QTest::keyClicks(edtobs, QStringLiteral("nota importante"));
            alerts = testsupport::alertsDuring([&] { btsalvar->click(); });
            stayedOpen = o->isVisible();
            kept = edtobs->toPlainText();
            // The folder is made again while the note window is still open, and the second save
            // succeeds with the kept text.
            QFile::remove(folder);
            QDir().mkpath(folder);
            btsalvar->click();
        });
        button(w, "btn_obs")->click();
        QCOMPARE(alerts, QStringList{purchases::msgObsNaoGravada});
        QVERIFY(stayedOpen);
        QCOMPARE(kept, QStringLiteral("nota importante"));
        QFile saved(QDir(folder).filePath(QStringLiteral("compra_obs_10.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("nota importante"));
    }

    void layoutsRestoredAfterReopening()
    {
        Fixture f;
        const QString cnf = QDir(f.store.workdir()).filePath(QStringLiteral("gridnf.cnf"));
        {
            Tfrmprinc& w = f.opened();
            // As designed, before the user changes them.
            QCOMPARE(grid(w, "dbgridcompra")->columnWidth(4), 260);
            QCOMPARE(grid(w, "dbgriddetalhesprodnf")->columnWidth(2), 250);
            // A width, a column order (section 0 moved to position 3) and another grid's width are
            // changed; all three must come back.
            grid(w, "dbgridcompra")->setColumnWidth(4, 333);
            grid(w, "dbgridcompra")->horizontalHeader()->moveSection(0, 3);
            grid(w, "dbgriddetalhesprodnf")->setColumnWidth(2, 111);
            w.close();
            // reset destroys the window, so the second opened() builds a new one that has to read
            // the saved files.
            f.w.reset();
        }
        QVERIFY(QFile::exists(cnf));
        QVERIFY(QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("griddetalhesprodnf.cnf"))));
        Tfrmprinc& w = f.opened();
        QCOMPARE(grid(w, "dbgridcompra")->columnWidth(4), 333);
        QCOMPARE(grid(w, "dbgridcompra")->horizontalHeader()->visualIndex(0), 3);
        QCOMPARE(grid(w, "dbgriddetalhesprodnf")->columnWidth(2), 111);
    }

    // The purchases and the pages below share the height as the user divides it, and the
    // division comes back with the grids' layouts.
    void divisionRestoredAfterReopening()
    {
        Fixture f;
        QList<int> moved;
        {
            Tfrmprinc& w = f.opened();
            auto* divisor = w.findChild<QSplitter*>(QStringLiteral("divisor"));
            QVERIFY(divisor);
            QCOMPARE(divisor->widget(0), w.findChild<QWidget*>(QStringLiteral("dbgridcompra")));
            QCOMPARE(divisor->widget(1), w.findChild<QWidget*>(QStringLiteral("pgcdetalhes")));
            const QList<int> designed = divisor->sizes();
            const int total = designed[0] + designed[1];
            // The first part gets a fifth of the total, e.g. 100 of 500, a division that differs
            // from the designed one.
            divisor->setSizes({total / 5, total - total / 5});
            moved = divisor->sizes();
            QVERIFY(moved != designed);
            w.close();
            f.w.reset();
        }
        QVERIFY(QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("divisaocompra.cnf"))));
        Tfrmprinc& w = f.opened();
        QCOMPARE(w.findChild<QSplitter*>(QStringLiteral("divisor"))->sizes(), moved);
    }

    // In a large font every column still starts at least as wide as its title.
    void columnsAsWideAsTheirTitles()
    {
        const QFont before = QApplication::font();
        QFont large = before;
        // The application font is enlarged 1.6 times before the window is built; the scope guard
        // restores it even when a check ends the test early.
        large.setPointSizeF(before.pointSizeF() * 1.6);
        QApplication::setFont(large);
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        Fixture f;
        Tfrmprinc& w = f.opened();
        for (const char* name : {"dbgridcompra", "dbgriddetalhesprodnf"}) {
            auto* grid = w.findChild<QTableView*>(QLatin1String(name));
            QVERIFY(grid);
            const QFontMetrics metrics(grid->horizontalHeader()->font());
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                // Each column's width must be at least the header font's advance of its title.
                QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(title), qPrintable(title));
            }
        }
    }

    // The invoice another program leaves is imported at every activation, into a purchase
    // the list then stands on, its items without product registered as products.
    void startUpInvoice_data() { testsupport::addEngineRows(); }
    void startUpInvoice()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        auto& db = f.store.banco();
        db.exec(QStringLiteral("update sistema set COMPRA_Numero_sequencial=19"));
        // Automatic registration is on, so the import turns the invoice's items without product
        // into products.
        db.exec(QStringLiteral("update confignf set COMPRA_Cadastrar_Automatico=true"));
        const testsupport::Invoice invoice;
        const QString ini = writeStartUpInvoice(f.store, invoice.xml());
        f.open();
        QTRY_VERIFY(f.w->entrou());
        // The file is removed after the import, and the purchase is numbered 20 from the sequence
        // at 19.
        QVERIFY(!QFile::exists(ini));
        QCOMPARE(f.current(), 20);
        QCOMPARE(keyOf(db, 20), invoice.chave);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from compra1 where numero=20")).toInt(), 1);
        QCOMPARE(withoutProduct(db, 20), 0);

        // Left again before a later activation: imported again.
        writeStartUpInvoice(f.store, secondInvoice().xml());
        // formActivate is called directly to run the activation again, which imports the second
        // invoice as 21.
        f.w->formActivate();
        QVERIFY(!QFile::exists(ini));
        QCOMPARE(f.current(), 21);
        QCOMPARE(keyOf(db, 21), secondInvoice().chave);
    }

    // Another workstation's purchase comes last in the list: the list stands on the
    // purchase just imported, by the start-up invoice and by "INS - Novo" alike, and only
    // that purchase's items are registered as products.
    void importSelectsItsOwnPurchase_data() { testsupport::addEngineRows(); }
    void importSelectsItsOwnPurchase()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        auto& db = f.store.banco();
        db.exec(QStringLiteral("update sistema set COMPRA_Numero_sequencial=19"));
        db.exec(QStringLiteral("update confignf set COMPRA_Cadastrar_Automatico=true"));
        writeStartUpInvoice(f.store, testsupport::Invoice().xml());
        // A second connection inserts purchase 30 with an item without product, as another
        // workstation would; this window did not import it.
        std::unique_ptr<store::Tdm> other = f.store.openAgain();
        openPurchaseWithoutProduct(other->banco(), 30);
        f.chosen.file = testsupport::writeFile(f.store.workdir(), QStringLiteral("segunda.xml"), secondInvoice().xml());
        Tfrmprinc& w = f.open();
        QTRY_VERIFY(w.entrou());
        QCOMPARE(f.current(), 20);
        button(w, "btnova")->click();
        QCOMPARE(f.calls, QStringList{"escolhe"});
        QCOMPARE(f.current(), 21);
        QCOMPARE(keyOf(db, 21), secondInvoice().chave);
        // Registration touched 20 and 21 only, leaving 30's item without product.
        QCOMPARE(withoutProduct(db, 20) + withoutProduct(db, 21), 0);
        QCOMPARE(withoutProduct(db, 30), 1);
    }

    // A refused import is told, takes no number and registers nothing, not even on the
    // purchase the list was on; its file is gone all the same.
    void refusedImportRegistersNothing_data() { testsupport::addEngineRows(); }
    void refusedImportRegistersNothing()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        auto& db = f.store.banco();
        db.exec(QStringLiteral("update confignf set COMPRA_Cadastrar_Automatico=true"));
        openPurchaseWithoutProduct(db, 7);
        // A bare nfeProc element is refused with the alert msgSemNfe.
        const QString ini = writeStartUpInvoice(f.store, "<nfeProc/>");
        const QString before = storedPurchases(db);
        const QStringList alerts = f.alertsDuring([&] {
            f.open();
            // The import was tried once the file is gone.
            QTRY_VERIFY(!QFile::exists(ini));
        });
        QCOMPARE(alerts, QStringList{intake::msgSemNfe});
        QVERIFY(f.w->entrou());
        QCOMPARE(storedPurchases(db), before);
        // Purchase 7's item stays without product: nothing was registered on the purchase the list
        // stood on.
        QCOMPARE(withoutProduct(db, 7), 1);
    }

    // Nothing is shown nor imported, and nothing kept, before someone has signed in.
    void refusedSignInEndsTheProgram()
    {
        Fixture f(Engine::SQLite, true);
        const QString ini = writeStartUpInvoice(f.store, testsupport::Invoice().xml());
        const QString before = storedPurchases(f.store.banco());
        QStringList alerts;
        auto watcher = whenModal<ui::common::Tfrmalerta>(
            [&](ui::common::Tfrmalerta* a) {
                alerts << named<QLabel>(*a, QStringLiteral("alerta1"))->text();
                QTest::keyClick(keyTarget(a), Qt::Key_Return);
            },
            10000, true);
        // Escape in the password window refuses sign-in; the alert follows, and the window then
        // closes.
        bool asked = false;
        whenModal<ui::common::Tfrmsenha>([&](ui::common::Tfrmsenha* s) {
            asked = true;
            QTest::keyClick(keyTarget(s), Qt::Key_Escape);
        });
        Tfrmprinc& w = f.open();
        QTRY_VERIFY(!alerts.isEmpty());
        testsupport::stop(watcher);
        QVERIFY(asked);
        QCOMPARE(alerts, QStringList{"Usuário não autorizado a realizar a operação !"});
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!w.entrou());
        // No layout file was written, and the invoice file is still there for a later start.
        QVERIFY(!QFile::exists(QDir(f.store.workdir()).filePath(QStringLiteral("gridnf.cnf"))));
        QVERIFY(QFile::exists(ini));
        QCOMPARE(storedPurchases(f.store.banco()), before);
    }

    void signInWithPassword()
    {
        Fixture f(Engine::SQLite, true);
        // An employee with a password and an access row, so signing in with the short name and
        // password 12 succeeds.
        f.store.banco().exec(
            QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (4,'ANA LIMA','ANA','12')"));
        f.store.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (4,1300)"));
        bool hidden = false;
        whenModal<ui::common::Tfrmsenha>([&](ui::common::Tfrmsenha* s) {
            // Nothing of the store behind the sign-in, and no button to press.
            hidden = rows(*f.w, "dbgridcompra")->rowCount() == 0 && !button(*f.w, "btbaixar")->isEnabled()
                && !button(*f.w, "btn_obs")->isEnabled();
            auto* edtsenha = named<QLineEdit>(*s, QStringLiteral("edtsenha"));
            // The password field masks what is typed with *.
            QCOMPARE(edtsenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edtsenha), int('*'));
            // The short name is typed in lower case, then the password, each followed by Return.
            QTest::keyClicks(keyTarget(s), QStringLiteral("ana"));
            QTest::keyClick(keyTarget(s), Qt::Key_Return);
            QTest::keyClicks(keyTarget(s), QStringLiteral("12"));
            QTest::keyClick(keyTarget(s), Qt::Key_Return);
        });
        f.open();
        QTRY_VERIFY(f.w->entrou());
        QVERIFY(hidden);
        QCOMPARE(rows(*f.w, "dbgridcompra")->rowCount(), 2);
        QVERIFY(button(*f.w, "btbaixar")->isEnabled());
        QCOMPARE(f.store.dm().user.quementrou, 4);
        QCOMPARE(f.store.dm().user.nomequementrou, QStringLiteral("ANA LIMA"));
        // After a sign-in with password, the main-window authorization has pedirsenha set.
        QCOMPARE(f.services->mainWindow().authorization.pedirsenha, true);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
