/*
 * Exercises the product search window through the keyboard, over a store seeded with six products:
 * one is deleted and three share a similar group. The Fixture owns the test store and creates the
 * window once, on first use. Filters and services must therefore be given through window() before
 * shown() makes it active. Each test types into the window or presses keys, then reads back the
 * product grid and the similar grid through their row sources, comparing product codes in the
 * order the grid holds them. Several cases repeat for each database engine. The paging tests add
 * rows past one page of the key-paged model to check reading, failure alerts and movement across
 * page edges.
 */
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "catalogue/windows/Tfrmcadprod.h"
#include "store/sql/Database.h"
#include "support/Alerts.h"
#include "support/HistoryWindows.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/ProductServices.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/KeyPagedModel.h"
#include "ui/common/RowSource.h"
#include "ui/common/Tfrmalerta.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using catalogue::Tfrmbuscaprod;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

// One seeded product. A null similar leaves it outside any group, and apagado marks it deleted,
// which every expected list leaves out.
struct Row {
    int codigo;
    const char* descricao;
    const char* produto;
    const char* similar;
    bool apagado;
};

// Products 3, 4 and the deleted 5 form one similar group.
const Row catalogue[] = {
    {1, "ARRUELA LISA", "ARRUELA LISA ACO", "000001", false},
    {2, "CHAVE DE FENDA", "CHAVE DE FENDA TRAMONTINA", nullptr, false},
    {3, "PARAFUSO SEXTAVADO", "PARAFUSO SEXTAVADO GERDAU", "000002", false},
    {4, "PORCA SEXTAVADA", "PORCA SEXTAVADA GERDAU", "000002", false},
    {5, "PREGO", "PREGO GERDAU", "000002", true},
    {6, "TRAVA ROSCA", "TRAVA ROSCA LOCTITE", nullptr, false},
};

// Inserts each catalogue row as a literal statement. similar becomes a quoted string or the SQL
// word null, apagado the word true or false, and every row is priced at 10. The similar column is
// double-quoted so it is read as an identifier.
void fill(store::Database& banco)
{
    for (const Row& r : catalogue)
        banco.exec(QStringLiteral("insert into produtos (codigo,descricao,produto,\"similar\",apagado,venda) "
                                  "values (%1,'%2','%3',%4,%5,10)")
                       .arg(r.codigo)
                       .arg(QString::fromLatin1(r.descricao), QString::fromLatin1(r.produto),
                            r.similar ? QStringLiteral("'%1'").arg(QLatin1String(r.similar)) : QStringLiteral("null"),
                            r.apagado ? QStringLiteral("true") : QStringLiteral("false")));
}

// The window's widgets, by name.
ui::common::DataGrid* grid(const QWidget& w, const char* name)
{
    return named<ui::common::DataGrid>(w, QLatin1String(name));
}

QLineEdit* edtbusca(const QWidget& w)
{
    return named<QLineEdit>(w, QStringLiteral("edtbusca"));
}

// The products listed, and the similar group beside them.
ui::common::RowSource* produtos(const QWidget& w)
{
    return grid(w, "dbgridrefs")->rowSource();
}

ui::common::RowSource* similares(const QWidget& w)
{
    return grid(w, "dbgridsimilar")->rowSource();
}

// Codes in the row source's order, which is the order the grid lists them; an empty source gives
// an empty list.
QList<int> codes(const ui::common::RowSource* model)
{
    QList<int> out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->record(i).value(QStringLiteral("codigo")).toInt();
    return out;
}

// Code of the product under the product grid's cursor. The typing cases expect 0 from it when
// nothing is listed.
int current(const Tfrmbuscaprod& w)
{
    return produtos(w)->record(grid(w, "dbgridrefs")->currentRow()).value(QStringLiteral("codigo")).toInt();
}

// Owns the store and the window. The window is built by the first window() call and reused after
// it, so every helper here acts on that one window.
struct Fixture {
    testsupport::TestStore store;
    std::unique_ptr<Tfrmbuscaprod> w;

    explicit Fixture(store::Engine engine = store::Engine::SQLite) : store(engine) { fill(store.banco()); }

    // The services argument counts only on the first call; later calls return the existing window
    // and drop it. Settings such as setFiltroprod must therefore go through window() before
    // shown().
    Tfrmbuscaprod& window(catalogue::ProductWindowServices produtos = {})
    {
        if (!w)
            w = std::make_unique<Tfrmbuscaprod>(store.dm(), std::move(produtos));
        return *w;
    }

    Tfrmbuscaprod& shown()
    {
        window().show();
        // QVERIFY returns from the enclosing function on failure, and that function must return
        // void, so it runs inside a lambda. A failure is recorded and the window is still
        // returned.
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return *w;
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(w.get()), Qt::Key(k), mods);
    }
    void type(const QString& text) { QTest::keyClicks(keyTarget(w.get()), text); }

    QStringList alertsDuring(const std::function<void()>& action) { return testsupport::alertsDuring(action); }
};

// Every product but the deleted 5, in the order the list shows them, which is also the order of
// their descriptions.
const QList<int> allListed{1, 2, 3, 4, 6};

// `count` products after the fixture's, from code 100 on, described `prefix` and a number.
void fillMore(store::Database& banco, const QString& prefix, int first, int count)
{
    // One prepared statement is executed once for each row, with freshly bound values. With prefix
    // ITEM, first 1 and count 3 it inserts codes 101 to 103, described ITEM 001 to ITEM 003, the
    // number padded to three digits.
    QSqlQuery q(banco.connection());
    q.prepare(QStringLiteral("insert into produtos (codigo,descricao,produto,apagado) values (?,?,?,false)"));
    for (int i = first; i < first + count; ++i) {
        const QString descricao = prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        q.addBindValue(100 + i);
        q.addBindValue(descricao);
        q.addBindValue(descricao);
        // QVERIFY2 leaves this helper at the first failed insert and reports the driver's message.
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

void insertProduct(store::Database& banco, int codigo, const QString& descricao)
{
    QSqlQuery q(banco.connection());
    q.prepare(QStringLiteral("insert into produtos (codigo,descricao,produto,apagado) values (?,?,?,false)"));
    q.addBindValue(codigo);
    q.addBindValue(descricao);
    q.addBindValue(descricao);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Ctrl+End is pressed five times rather than once. The paging tests that call this expect every
// row of the list to have been read afterwards.
void toTheEnd(Fixture& f)
{
    for (int i = 0; i < 5; ++i)
        f.key(Qt::Key_End, Qt::ControlModifier);
}

}  // namespace

class ProductSearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opens()
    {
        Fixture f;
        Tfrmbuscaprod& w = f.shown();
        QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisa de produtos"));
        QCOMPARE(codes(produtos(w)), allListed);
        // Focus starts in the product grid and the search field takes none; typed keys still show
        // in the search field, as the typing cases check.
        QCOMPARE(QApplication::focusWidget(), grid(w, "dbgridrefs"));
        QCOMPARE(edtbusca(w)->focusPolicy(), Qt::NoFocus);
        // The first product's group shows beside it.
        QCOMPARE(codes(similares(w)), QList<int>{1});
        QCOMPARE(produtos(w)->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Descrição da aplicação do produto"));
    }

    // filtroprod is the caller's filter handed to setFiltroprod. listed and standsOn are the codes
    // shown and the one under the cursor after typing; restored is the list once the typed text is
    // erased.
    void typing_data()
    {
        QTest::addColumn<QString>("filtroprod");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("standsOn");
        QTest::addColumn<QList<int>>("restored");
        // POR keeps all five listed and stands on 4, the first description beginning with it.
        QTest::newRow("a description's beginning positions")
            << QString() << "POR" << allListed << 4 << allListed;
        QTest::newRow("small letters become capitals") << QString() << "par" << allListed << 3 << allListed;
        // GERDAU matches inside descriptions, so only 3 and 4 stay; the deleted 5 is left out.
        QTest::newRow("a word filters") << QString() << "GERDAU" << QList<int>{3, 4} << 3 << allListed;
        // Both words must match: SEXT and GER each begin a word of products 3 and 4 only.
        QTest::newRow("words filter by their beginnings")
            << QString() << "SEXT GER" << QList<int>{3, 4} << 3 << allListed;
        // Nothing matches ZZZ, so the list is empty and current() is expected to give 0.
        QTest::newRow("nothing found") << QString() << "ZZZ" << QList<int>{} << 0 << allListed;
        // With codigo<>2 as the caller's filter, erasing the search brings back every product but
        // 2, not the full list.
        QTest::newRow("the caller's filter comes back")
            << "codigo<>2" << "GERDAU" << QList<int>{3, 4} << 3 << QList<int>{1, 3, 4, 6};
    }
    void typing()
    {
        QFETCH(QString, filtroprod);
        QFETCH(QString, typed);
        QFETCH(QList<int>, listed);
        QFETCH(int, standsOn);
        QFETCH(QList<int>, restored);

        Fixture f;
        // The caller's filter is set before the window is shown, as the Fixture requires.
        f.window().setFiltroprod({filtroprod});
        Tfrmbuscaprod& w = f.shown();
        f.type(typed);
        // Typed text shows in capitals, so the lower-case par row reads PAR.
        QCOMPARE(edtbusca(w)->text(), typed.toUpper());
        QCOMPARE(codes(produtos(w)), listed);
        QCOMPARE(current(w), standsOn);

        // One Backspace for each typed character empties the search field.
        for (int i = 0; i < typed.size(); ++i)
            f.key(Qt::Key_Backspace);
        QVERIFY(edtbusca(w)->text().isEmpty());
        QCOMPARE(codes(produtos(w)), restored);
    }

    void typingInTheSimilarGrid()
    {
        Fixture f;
        Tfrmbuscaprod& w = f.shown();
        f.type(QStringLiteral("PA"));
        // F6 moves focus into the similar grid; the keys typed there still extend and trim the
        // same search text.
        f.key(Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), grid(w, "dbgridsimilar"));
        f.type(QStringLiteral("R"));
        QCOMPARE(edtbusca(w)->text(), QStringLiteral("PAR"));
        f.key(Qt::Key_Backspace);
        QCOMPARE(edtbusca(w)->text(), QStringLiteral("PA"));
    }

    // Typed text beginning with a digit, or holding "%1", is a value of the search, never
    // part of its statement: the words find their products on both engines.
    void digitsAndMarkers_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("listed");
        for (const store::Engine engine : testsupport::engines()) {
            const QByteArray n = testsupport::engineName(engine).toLatin1();
            QTest::addRow("%s 3M", n.constData()) << engine << QStringLiteral("3M") << QList<int>{7};
            // In the printf-style row name, %% is a literal percent sign, so the row is named
            // after the engine and %1.
            QTest::addRow("%s %%1", n.constData()) << engine << QStringLiteral("%1") << QList<int>{8};
            QTest::addRow("%s digits first", n.constData()) << engine << QStringLiteral("21 BRO") << QList<int>{8};
        }
    }
    void digitsAndMarkers()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, typed);
        QFETCH(QList<int>, listed);
        Fixture f(engine);
        insertProduct(f.store.banco(), 7, QStringLiteral("FITA ISOLANTE 3M"));
        insertProduct(f.store.banco(), 8, QStringLiteral("BROCA 21 MM"));
        Tfrmbuscaprod& w = f.shown();
        f.type(typed);
        // Compared unchanged, since these texts are already capitals and digits.
        QCOMPARE(edtbusca(w)->text(), typed);
        QCOMPARE(codes(produtos(w)), listed);
        // The cursor stands on the only product listed.
        QCOMPARE(current(w), listed.first());
    }

    void filtrado()
    {
        Fixture f;
        f.window().setFiltroprod({QStringLiteral("codigo>0")});
        // setFiltered narrows the list to codes 1 and 6, although the filtroprod condition set
        // before it would admit every code above 0.
        f.window().setFiltered({QStringLiteral("apagado is not true and codigo in (1,6)")});
        Tfrmbuscaprod& w = f.shown();
        QCOMPARE(codes(produtos(w)), (QList<int>{1, 6}));
    }

    void choosing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        // chosen is what escolhe() should return; an empty optional means nothing was chosen.
        QTest::addColumn<std::optional<int>>("chosen");
        using O = std::optional<int>;
        QTest::newRow("Enter chooses") << "POR" << QList<int>{Qt::Key_Return} << O(4);
        QTest::newRow("Escape leaves nothing chosen") << "POR" << QList<int>{Qt::Key_Escape} << O();
        // PAR stands on 3, whose similar group lists 3, 4 and the deleted 5 in that order. Down
        // moves to 4 and Return chooses it.
        QTest::newRow("a similar product") << "PAR" << QList<int>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Return} << O(4);
        // Escape returns to the product grid, still on 3, so the Return that follows chooses 3.
        QTest::newRow("Escape in the similar grid goes back")
            << "PAR" << QList<int>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Return} << O(3);
        QTest::newRow("nothing listed") << "ZZZ" << QList<int>{Qt::Key_Return} << O();
    }
    void choosing()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        QFETCH(std::optional<int>, chosen);

        Fixture f;
        Tfrmbuscaprod& w = f.window();
        bool answered = false;
        // escolhe() returns only after this callback's keys have closed the window, so answered
        // must be true by then.
        whenModal<Tfrmbuscaprod>([&](Tfrmbuscaprod* m) {
            QTest::keyClicks(keyTarget(m), typed);
            for (int k : keys)
                QTest::keyClick(keyTarget(m), Qt::Key(k));
            answered = true;
        });
        const std::optional<int> got = w.escolhe();
        QVERIFY(answered);
        QCOMPARE(got, chosen);
        QVERIFY(!w.isVisible());
        // Closing keeps the grids' layouts.
        for (const char* file : {"gridbuscaprodcompra.cnf", "gridbuscaprodsimilarcompra.cnf"})
            QVERIFY(QFile::exists(QDir(f.store.workdir()).filePath(QLatin1String(file))));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("message");
        // In the similar group of 3, Down twice reaches the deleted 5.
        QTest::newRow("a deleted similar product")
            << "PAR" << QList<int>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
            << "Cadastro com problema. Contacte o suporte técnico !";
        // Tab asks for the history, which needs a listed product; ZZZ leaves none.
        QTest::newRow("history without a product")
            << "ZZZ" << QList<int>{Qt::Key_Tab} << "Não é possível compor o histórico, produto não selecionado !";
    }
    void messages()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        QFETCH(QString, message);

        Fixture f;
        Tfrmbuscaprod& w = f.shown();
        f.type(typed);
        const QStringList seen = f.alertsDuring([&] {
            for (int k : keys)
                f.key(k);
        });
        // Exactly one alert is raised. In both cases the window stays open and its result stays
        // Rejected.
        QCOMPARE(seen, QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    // Each key opens the registration window on the current product, as a new one, a copy or
    // itself; the list is read again when it closes.
    void registration_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        // codigo and descricao are what the registration window's code and description fields hold
        // when it opens on product 4, where POR stands. Insert leaves both empty, F5 copies only
        // the description, F2 shows both.
        QTest::newRow("Insert: a new product") << int(Qt::Key_Insert) << "" << "";
        QTest::newRow("F5: a copy") << int(Qt::Key_F5) << "" << "PORCA SEXTAVADA";
        QTest::newRow("F2: the product") << int(Qt::Key_F2) << "4" << "PORCA SEXTAVADA";
    }
    void registration()
    {
        QFETCH(int, key);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);

        Fixture f;
        // Product services built on the store are passed on the first window() call; the
        // registration keys are driven with them.
        Tfrmbuscaprod& w = f.window(testsupport::productServices(f.store.dm()));
        f.shown();
        f.type(QStringLiteral("POR"));
        QStringList seen;
        whenModal<catalogue::Tfrmcadprod>([&](catalogue::Tfrmcadprod* c) {
            seen << named<QLineEdit>(*c, QStringLiteral("edtcodigo"))->text()
                 << named<QLineEdit>(*c, QStringLiteral("edtdescricao"))->text();
            // A product registered meanwhile is listed when the window comes back.
            f.store.banco().exec(QStringLiteral(
                "insert into produtos (codigo,descricao,produto,apagado) values (7,'BUCHA','BUCHA',false)"));
            // Escape closes the registration window, so the key press in the test returns.
            QTest::keyClick(keyTarget(c), Qt::Key_Escape);
        });
        f.key(key);
        QCOMPARE(seen, (QStringList{codigo, descricao}));
        QCOMPARE(edtbusca(w)->text(), QStringLiteral("POR"));
        QVERIFY(codes(produtos(w)).contains(7));
        // After the list is read again, the cursor is back on 4, the product the window opened on.
        QCOMPARE(current(w), 4);
    }

    // A product registered with Insert is the one the list stands on afterwards, whatever
    // was typed to look for it.
    void newProductSelected_data() { testsupport::addEngineRows(); }
    void newProductSelected()
    {
        QFETCH(store::Engine, engine);
        Fixture f(engine);
        // With the sequence set to 6, the new product gets a code that the test then reads back by
        // its description rather than assuming it.
        f.store.banco().exec(QStringLiteral("update sistema set PROD_Numero_sequencial=6"));
        Tfrmbuscaprod& w = f.window(testsupport::productServices(f.store.dm()));
        f.shown();
        // MARTELO matches none of the seeded descriptions.
        f.type(QStringLiteral("MARTELO"));
        whenModal<catalogue::Tfrmcadprod>([&](catalogue::Tfrmcadprod* c) {
            // The description, then Enter in the last field saves.
            auto* descricao = named<QLineEdit>(*c, QStringLiteral("edtdescricao"));
            descricao->setFocus();
            QTest::keyClicks(descricao, QStringLiteral("martelo unha"));
            auto* ipi = named<QLineEdit>(*c, QStringLiteral("edtipi"));
            ipi->setFocus();
            QTest::keyClick(ipi, Qt::Key_Return);
            if (c->isVisible())
                QTest::keyClick(keyTarget(c), Qt::Key_Escape);  // refused: the test fails below, not here
        });
        const QStringList alerts = f.alertsDuring([&] { f.key(Qt::Key_Insert); });
        const int novo = f.store.banco().scalar(QStringLiteral("select codigo from produtos where descricao='MARTELO UNHA'")).toInt();
        // The alerts raised during Insert become the failure message, so a refused save reports
        // why.
        QVERIFY2(novo > 0, qPrintable(alerts.join('|')));
        // QTRY_COMPARE polls, giving the window time to read the list again and move onto the new
        // code.
        QTRY_COMPARE(current(w), novo);
        QCOMPARE(edtbusca(w)->text(), QString());
        QVERIFY(codes(produtos(w)).contains(1));  // the whole list again
        QCOMPARE(w.focusWidget(), grid(w, "dbgridrefs"));
    }

    void history_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier);
    }
    void history()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);

        Fixture f;
        QStringList calls;
        // recordHistoryWindows collects history calls into calls, and stop() ends the recording at
        // the end of the test.
        const auto historico = testsupport::recordHistoryWindows(calls);
        f.window(testsupport::productServices(f.store.dm()));
        f.shown();
        f.type(QStringLiteral("POR"));
        f.key(key, Qt::KeyboardModifiers(modifiers));
        // POR stands on 4, so both key presses ask for the history of product 4.
        QTRY_COMPARE(calls, QStringList{"historico 4"});
        testsupport::stop(historico);
    }

    // A description that ends a page, with characters SQL builders treat specially: the
    // rows after it are read, and typing its beginning stands on it.
    void awkwardDescriptionEndsAPage_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("typed");
        for (store::Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(name + "percent and digit")) << e << "SUCO 100%1L" << "SUCO 100%1";
            QTest::newRow(qPrintable(name + "percent")) << e << "SUCO 50% UVA" << "SUCO 50%";
            QTest::newRow(qPrintable(name + "quote")) << e << "SUCO D'UVA" << "SUCO D'";
            QTest::newRow(qPrintable(name + "underscore")) << e << "SUCO_UVA" << "SUCO_";
        }
    }
    void awkwardDescriptionEndsAPage()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, descricao);
        QFETCH(QString, typed);
        // Opening the window reads at most this many rows, as readsByPage checks.
        const int page = ui::common::KeyPagedModel::pageSize;
        Fixture f(engine);
        // Four of the fixture's products and these come before it, the rest after it.
        fillMore(f.store.banco(), QStringLiteral("ITEM "), 1, page - 1 - 4);
        insertProduct(f.store.banco(), 99, descricao);
        fillMore(f.store.banco(), QStringLiteral("TUBO "), 200, 20);
        Tfrmbuscaprod& w = f.shown();
        // The ITEM rows number page - 5. Together with ARRUELA, CHAVE, PARAFUSO and PORCA they
        // fill rows 0 to page - 2, so product 99 is row page - 1, the last row of the first page.
        QCOMPARE(produtos(w)->record(page - 1).value(QStringLiteral("codigo")).toInt(), 99);
        const QStringList seen = f.alertsDuring([&] {
            // Reaching the end reads past the page edge at 99; typing its beginning must then
            // stand on it, and neither step may raise an alert.
            toTheEnd(f);
            f.type(typed);
        });
        QCOMPARE(seen, QStringList());
        QCOMPARE(current(w), 99);
        f.key(Qt::Key_Home);
        toTheEnd(f);
        // There are page rows up to and including 99, then TRAVA ROSCA and the 20 TUBO rows: page
        // + 1 + 20.
        QCOMPARE(produtos(w)->rowCount(), page + 1 + 20);
    }

    // A page that cannot be read is said so, with the engine's message; the rows read
    // so far stay.
    void aFailedReadIsShown_data() { testsupport::addEngineRows(); }
    void aFailedReadIsShown()
    {
        QFETCH(store::Engine, engine);
        const int page = ui::common::KeyPagedModel::pageSize;
        Fixture f(engine);
        // The page ITEM rows added to the fixture's five make the list longer than one page, and
        // only the first page is read on opening.
        fillMore(f.store.banco(), QStringLiteral("ITEM "), 1, page);
        Tfrmbuscaprod& w = f.shown();
        QCOMPARE(produtos(w)->rowCount(), page);
        // Renaming the table makes the next page's read fail.
        f.store.banco().exec(QStringLiteral("alter table produtos rename to produtos_fora"));
        const QStringList seen = f.alertsDuring([&] {
            toTheEnd(f);
            // qWait gives the failed read time to raise its alert inside the watched block.
            QTest::qWait(200);
        });
        // The table is renamed back before any check, because a failing QCOMPARE leaves the test
        // function at once.
        f.store.banco().exec(QStringLiteral("alter table produtos_fora rename to produtos"));
        QCOMPARE(seen.size(), 1);
        // The alert carries the engine's message, which names the missing table.
        QVERIFY2(seen.first().contains(QLatin1String("produtos")), qPrintable(seen.first()));
        QCOMPARE(produtos(w)->rowCount(), page);
    }

    // A long list is read a page at a time around where it stands.
    void readsByPage()
    {
        Fixture f;
        // Generates codes 101 to 600, described ITEM 001 to ITEM 500. substr with a negative start
        // keeps the last three characters, so '0007' becomes 007.
        f.store.banco().exec(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<500) "
            "insert into produtos (codigo,descricao,produto,apagado) "
            "select 100+i, 'ITEM '||substr('000'||i,-3), 'ITEM', false from n"));
        Tfrmbuscaprod& w = f.shown();
        const int page = ui::common::KeyPagedModel::pageSize;
        // Of the 505 rows, opening reads no more than one page.
        QVERIFY(produtos(w)->rowsRead() <= page);
        // The first description beginning with ITEM 25 is ITEM 250, so the cursor moves there and
        // at most one more page is read.
        f.type(QStringLiteral("ITEM 25"));
        QCOMPARE(produtos(w)->record(grid(w, "dbgridrefs")->currentRow()).value(QStringLiteral("descricao")).toString(),
                 QStringLiteral("ITEM 250"));
        QVERIFY(produtos(w)->rowsRead() <= 2 * page);
        // Moving up past the rows held reads the ones before them.
        const int first = produtos(w)->record(0).value(QStringLiteral("codigo")).toInt();
        // Up is pressed once more than the cursor's row index, which takes it one row above the
        // first row held.
        const int presses = grid(w, "dbgridrefs")->currentRow() + 1;
        for (int i = 0; i < presses; ++i)
            f.key(Qt::Key_Up);
        QVERIFY(produtos(w)->record(0).value(QStringLiteral("codigo")).toInt() != first);
        // ITEM n has code 100 + n and the list runs in description order, so the row above the
        // first one held has that row's code minus one.
        QCOMPARE(current(w), first - 1);
        // Paging up past the first row held reads the rows above it.
        for (int i = 0; i < 7; ++i)
            f.key(Qt::Key_Backspace);
        f.type(QStringLiteral("ITEM 4"));
        const int top = produtos(w)->record(0).value(QStringLiteral("codigo")).toInt();
        for (int i = 0; i < 30; ++i)
            f.key(Qt::Key_PageUp);
        // After thirty PageUp presses the cursor is on a code below top, so rows above the ones
        // held were read.
        QVERIFY(current(w) < top);
        // Home goes to the start of the whole list.
        f.key(Qt::Key_Home);
        // Home reaches ARRUELA LISA, code 1, the first description of the whole list.
        QCOMPARE(current(w), 1);
    }
};

// QTEST_MAIN makes main run every private slot. The moc include follows because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(ProductSearchWindowTest)
#include "test_product_search_window.moc"
