/*
 * Drives the product registration window from the keyboard and mouse, and checks both what its
 * fields show and what reaches the produtos table. Before any window opens, the Fixture seeds
 * products 5 and 6, sets the product sequence to 6 and writes the workstation's stock-editing
 * flag. open() then builds and shows a fresh window for a new, cloned or stored product, replacing
 * any earlier one. enter() and save() repeat the clerk's moves: replacing a field's text and
 * pressing Enter, and pressing Enter in the last fiscal field. Look-ups that open other windows
 * are answered by whenModal callbacks, alerts are collected with alertsDuring, and many cases run
 * once for each database engine.
 */
#include "catalogue/registration/ProductStorage.h"
#include "catalogue/windows/Tfrmbuscaanp.h"
#include "catalogue/windows/Tfrmbuscacf.h"
#include "catalogue/windows/Tfrmbuscagrupo.h"
#include "catalogue/windows/Tfrmbuscaprod.h"
#include "catalogue/windows/Tfrmcadprod.h"
#include "catalogue/windows/Tfrmedtcadcf.h"
#include "catalogue/windows/Tfrmhistprod.h"
#include "catalogue/windows/Tfrmsimilar.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/Assignments.h"
#include "support/Alerts.h"
#include "support/HttpTestServer.h"
#include "support/KeyboardReach.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/ProductServices.h"
#include "support/ScreenFit.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using catalogue::Tfrmcadprod;
using store::Engine;
using store::sql::Insert;
using testsupport::keyTarget;
using testsupport::named;

namespace {

// The barcode product 5 is seeded with; typing it into a new product hits a barcode already on
// file.
const QString gtin = QStringLiteral("7891000053508");

// Product 5: a stored one, in similar group 000042 with product 6.
void fill(store::Database& banco)
{
    // Every seeded product costs 10, sells for 15 with a 10 discount and carries similar 000042.
    // Only the code, description, barcode and stock differ, and the reference is R- followed by
    // the code, as in R-5.
    const auto product = [&banco](int codigo, const char* descricao, const char* barra, double qtde) {
        banco.exec(Insert(QStringLiteral("produtos"))
                       .integer(QStringLiteral("codigo"), codigo)
                       .text(QStringLiteral("descricao"), QLatin1String(descricao))
                       .text(QStringLiteral("produto"), QLatin1String(descricao))
                       .text(QStringLiteral("barra"), QLatin1String(barra))
                       .text(QStringLiteral("ref"), QStringLiteral("R-%1").arg(codigo))
                       .text(QStringLiteral("marca"), QStringLiteral("GERDAU"))
                       .text(QStringLiteral("un"), QStringLiteral("PC"))
                       .text(QStringLiteral("similar"), QStringLiteral("000042"))
                       .number(QStringLiteral("custo"), 10)
                       .number(QStringLiteral("venda"), 15)
                       .number(QStringLiteral("desconto"), 10)
                       .number(QStringLiteral("qtde"), qtde)
                       .text(QStringLiteral("data_ultima_compra"), QStringLiteral("2026-11-03"))
                       .flag(QStringLiteral("apagado"), false)
                       .statement());
    };
    product(5, "PARAFUSO SEXTAVADO", "7891000053508", 10);
    product(6, "PORCA SEXTAVADA", "7891000100103", 4);
    // This aplicacao text is what the clone test later finds in the notes field.
    banco.exec(QStringLiteral("update produtos set aplicacao='USO GERAL' where codigo=5"));
    // With the sequence at 6, the next product saved takes code 7, as the saving tests expect.
    banco.exec(QStringLiteral("update sistema set PROD_Numero_sequencial=6"));
}

struct Fixture {
    testsupport::TestStore store;
    std::unique_ptr<Tfrmcadprod> w;

    explicit Fixture(Engine engine = Engine::SQLite, bool estoqueEditavel = false) : store(engine)
    {
        fill(store.banco());
        // The flag decides whether the stock field is enabled, as
        // stockOnlyWhereTheWorkstationAllows checks. reloadPath follows the update, and both
        // happen before any window is built.
        store.dm().dblocal().exec(QStringLiteral("update path set Alterar_qtde_produto=?"), {estoqueEditavel});
        store.dm().reloadPath();
    }

    // The window as it opens, shown without its own event loop.
    Tfrmcadprod& open(bool novo, bool clone = false, int codigo = 0,
                      std::optional<catalogue::ProductWindowServices> services = std::nullopt)
    {
        // Assigning a new window to w deletes the earlier one, so a second open() in a test leaves
        // only the new window. Without services given, those built on the store are used.
        w = std::make_unique<Tfrmcadprod>(store.dm(), services.value_or(testsupport::productServices(store.dm())),
                                          novo, clone, codigo);
        w->show();
        // QVERIFY returns on failure and needs a void function, so it runs in a lambda; the window
        // is returned either way.
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return *w;
    }

    QLineEdit* edit(const QString& name) { return named<QLineEdit>(*w, name); }
    QString text(const QString& name) { return edit(name)->text(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(w.get()), Qt::Key(k), mods);
    }
    // Types into the field, replacing what it held, and presses Enter.
    void enter(const QString& field, const QString& text)
    {
        QLineEdit* e = edit(field);
        e->setFocus();
        // selectAll before typing makes the keys replace the field's text instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        key(Qt::Key_Return);
    }
    // Enter in the last fiscal field saves.
    void save()
    {
        edit(QStringLiteral("edtipi"))->setFocus();
        key(Qt::Key_Return);
    }

    QSqlRecord row(int codigo)
    {
        QSqlQuery q = store.banco().exec(QStringLiteral("select * from produtos where codigo=?"), {codigo});
        // Returns an empty record when the code is absent, and value() then reads an empty string
        // from it.
        return q.next() ? q.record() : QSqlRecord();
    }
    int count() { return store.banco().scalar(QStringLiteral("select count(*) from produtos")).toInt(); }
};

QString value(const QSqlRecord& r, const char* column)
{
    // Trimmed, so a value stored with surrounding blanks still compares equal to the plain text.
    return r.value(QLatin1String(column)).toString().trimmed();
}

}  // namespace

class ProductWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Values typed into fields ("field=text", Enter after each) and what the fields show then.
    void leavingFields_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        // Cost 10 and margin 50 give 10 × 1.5 = 15. A price of 12 on cost 10 gives (12 / 10 − 1) ×
        // 100 = 20.
        QTest::newRow("cost and margin make the price")
            << QStringList{"edtcusto=10", "edtmargem=50"} << QStringList{"edtvenda=15,000"};
        QTest::newRow("the price makes the margin")
            << QStringList{"edtcusto=10", "edtmargem=50", "edtvenda=12"} << QStringList{"edtmargem=20,00"};
        // Without a cost the margin cannot be worked out, so it shows 0,00 while the typed price
        // stays.
        QTest::newRow("no cost, no margin")
            << QStringList{"edtmargem=50", "edtvenda=12"} << QStringList{"edtmargem=0,00", "edtvenda=12,000"};
        // A 10 discount on 20 gives 20 × 0.9 = 18 as the lowest price. A lowest price of 15 on 20
        // gives (1 − 15 / 20) × 100 = 25.
        QTest::newRow("a discount makes the lowest price")
            << QStringList{"edtvenda=20", "edtdesconto=10"} << QStringList{"edtvlminimo=18,000", "edtdesconto=10,00"};
        QTest::newRow("the lowest price makes the discount")
            << QStringList{"edtvenda=20", "edtdesconto=10", "edtvlminimo=15"} << QStringList{"edtdesconto=25,00"};
        // Shown with a comma and three decimals.
        QTest::newRow("a point is a comma") << QStringList{"edtcusto=2.5"} << QStringList{"edtcusto=2,500"};
        QTest::newRow("a similar code of digits takes six")
            << QStringList{"edtsimilar=12"} << QStringList{"edtsimilar=000012"};
        QTest::newRow("a similar code with letters stays")
            << QStringList{"edtsimilar=a12"} << QStringList{"edtsimilar=A12"};
        // A day the month lacks empties the date down to its bare separators.
        QTest::newRow("an invalid date is emptied") << QStringList{"edtdtcompra=31022026"} << QStringList{"edtdtcompra=//"};
    }
    void leavingFields()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        Fixture f;
        f.open(true);
        for (const QString& t : typed)
            f.enter(t.section(QLatin1Char('='), 0, 0), t.section(QLatin1Char('='), 1));
        for (const QString& s : shown)
            QCOMPARE(f.text(s.section(QLatin1Char('='), 0, 0)), s.section(QLatin1Char('='), 1));
    }

    // A new product typed from the keyboard alone, Enter after Enter (Down past the empty NCM,
    // whose Enter goes back to the shelf life), lands with its defaults. A field reached by
    // Enter has its text selected: typing replaces it.
    void newProductFromTheKeyboard_data() { testsupport::addEngineRows(); }
    void newProductFromTheKeyboard()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmcadprod& w = f.open(true);
        QCOMPARE(QApplication::focusWidget(), f.edit(QStringLiteral("edtbusca")));
        f.key(Qt::Key_Return);  // nothing to search: to the barcode
        f.key(Qt::Key_Return);  // no barcode to check: to the description
        QTest::keyClicks(keyTarget(&w), QStringLiteral("chave de fenda"));
        // Six more Enters pass the fields between the description and the cost.
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        f.key(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.edit(QStringLiteral("edtcusto")));
        QTest::keyClicks(keyTarget(&w), QStringLiteral("8"));
        // At most 80 keys walk to the end, Down on the NCM and Enter elsewhere, stopping once the
        // save closes the window. If it never closes, the check below fails.
        for (int i = 0; i < 80 && w.isVisible(); ++i)
            f.key(QApplication::focusWidget() == f.edit(QStringLiteral("edtncm")) ? Qt::Key_Down : Qt::Key_Return);
        QVERIFY(!w.isVisible());
        // The sequence left at 6 by fill makes this product 7.
        QCOMPARE(w.salvo(), std::optional<int>(7));
        const QSqlRecord r = f.row(7);
        QCOMPARE(value(r, "descricao"), QStringLiteral("CHAVE DE FENDA"));
        QCOMPARE(value(r, "un"), QStringLiteral("UN"));
        // The reference is M_ followed by the code padded to nine digits; the similar code is the
        // code padded to six.
        QCOMPARE(value(r, "ref"), QStringLiteral("M_000000007"));
        QCOMPARE(value(r, "similar"), QStringLiteral("000007"));
        // The barcode is the one internalBarcode makes from the sistema table's codigo and the new
        // code 7.
        QCOMPARE(value(r, "barra"), catalogue::internalBarcode(f.store.banco().scalar(QStringLiteral("select codigo from sistema")).toInt(), 7));
        QCOMPARE(r.value(QStringLiteral("custo")).toDouble(), 8.0);
        // The cost typed as 8 is stored, and the stock, never typed, is 0.
        QCOMPARE(r.value(QStringLiteral("qtde")).toDouble(), 0.0);
    }

    // On the clerk's 1366x768 screen the description shows all it can hold, and every button
    // is within the keyboard's reach.
    void descriptionShowsWhole()
    {
        Fixture f;
        Tfrmcadprod& w = f.open(true);
        QVERIFY(testsupport::fitsTheScreen(w));
        QLineEdit* descricao = f.edit(QStringLiteral("edtdescricao"));
        // The field accepts exactly as many characters as the longest description.
        QCOMPARE(descricao->maxLength(), testsupport::longestDescription.size());
        QVERIFY2(testsupport::showsWhole(*descricao, testsupport::longestDescription),
                 qPrintable(QString::number(descricao->width())));
        QCOMPARE(testsupport::buttonsOutOfReach(w), QStringList());
    }

    void editsAStoredProduct_data() { testsupport::addEngineRows(); }
    void editsAStoredProduct()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmcadprod& w = f.open(false, false, 5);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Produtos"));
        // A stored product opens with focus on the barcode, not on the search field a new one
        // starts in.
        QCOMPARE(QApplication::focusWidget(), f.edit(QStringLiteral("edtbarra")));
        // Margin 50,00 follows from cost 10 and price 15, and the lowest price 13,50 is 15 less
        // the stored 10 discount.
        const QList<std::pair<const char*, const char*>> shown{
            {"edtcodigo", "5"},        {"edtdescricao", "PARAFUSO SEXTAVADO"}, {"edtcusto", "10,000"},
            {"edtmargem", "50,00"},    {"edtvenda", "15,000"},                  {"edtqtde", "10,000"},
            {"edtvlminimo", "13,50"},  {"edtsimilar", "000042"},               {"edtdtcompra", "03/11/2026"}};
        for (const auto& [field, text] : shown)
            QCOMPARE(f.text(QLatin1String(field)), QLatin1String(text));
        f.enter(QStringLiteral("edtdescricao"), QStringLiteral("PARAFUSO ALLEN"));
        f.enter(QStringLiteral("edtvenda"), QStringLiteral("16"));
        f.save();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.salvo(), std::optional<int>(5));
        // Still two rows: saving a stored product updates it rather than inserting one.
        QCOMPARE(f.count(), 2);
        const QSqlRecord r = f.row(5);
        QCOMPARE(value(r, "descricao"), QStringLiteral("PARAFUSO ALLEN"));
        QCOMPARE(r.value(QStringLiteral("venda")).toDouble(), 16.0);
        // The stock was not edited, so it keeps its stored 10.
        QCOMPARE(r.value(QStringLiteral("qtde")).toDouble(), 10.0);
    }

    void stockOnlyWhereTheWorkstationAllows_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void stockOnlyWhereTheWorkstationAllows()
    {
        QFETCH(bool, allowed);
        Fixture f(Engine::SQLite, allowed);
        f.open(false, false, 5);
        // The stock field's state follows the workstation flag the Fixture wrote.
        QCOMPARE(f.edit(QStringLiteral("edtqtde"))->isEnabled(), allowed);
        // Enter from the price goes to the stock only when it can be changed.
        f.enter(QStringLiteral("edtvenda"), QStringLiteral("15"));
        QCOMPARE(QApplication::focusWidget(),
                 f.edit(allowed ? QStringLiteral("edtqtde") : QStringLiteral("edtminimo")));
    }

    // Another workstation posted stock while the window was open: the stock typed here would
    // undo it, so nothing is stored and the window stays.
    void stockChangedMeanwhileIsRefused_data() { testsupport::addEngineRows(); }
    void stockChangedMeanwhileIsRefused()
    {
        QFETCH(Engine, engine);
        Fixture f(engine, true);
        Tfrmcadprod& w = f.open(false, false, 5);
        // A second store from openAgain writes the new stock outside this window, as another
        // workstation would.
        f.store.openAgain()->banco().exec(QStringLiteral("update produtos set qtde=7 where codigo=5"));
        f.enter(QStringLiteral("edtdescricao"), QStringLiteral("OUTRA"));
        f.enter(QStringLiteral("edtqtde"), QStringLiteral("12"));
        const QStringList seen = testsupport::alertsDuring([&] { f.save(); });
        // The alert text is the catalogue's msgEstoqueMudou.
        QCOMPARE(seen, QStringList{catalogue::msgEstoqueMudou});
        QVERIFY(w.isVisible());
        // salvo() stays empty, and neither the new description nor the typed stock is written.
        QVERIFY(!w.salvo());
        const QSqlRecord r = f.row(5);
        QCOMPARE(r.value(QStringLiteral("qtde")).toDouble(), 7.0);
        QCOMPARE(value(r, "descricao"), QStringLiteral("PARAFUSO SEXTAVADO"));
    }

    // A barcode typed into a new product that another product has: loaded when the user
    // agrees, and saving then changes that product.
    void duplicateBarcode_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("load");
        for (Engine e : testsupport::engines()) {
            QTest::newRow(qPrintable(testsupport::engineName(e) + QStringLiteral(" loaded"))) << e << true;
            QTest::newRow(qPrintable(testsupport::engineName(e) + QStringLiteral(" declined"))) << e << false;
        }
    }
    void duplicateBarcode()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, load);
        Fixture f(engine);
        Tfrmcadprod& w = f.open(true);
        f.edit(QStringLiteral("edtbarra"))->setFocus();
        QTest::keyClicks(f.edit(QStringLiteral("edtbarra")), gtin);
        const QStringList seen =
            testsupport::alertsDuring([&] { f.key(Qt::Key_Return); }, load ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(seen, QStringList{QStringLiteral("O cadastro já foi realizado. Carregar ?!")});
        // Either way focus moves to the description, where the words typed next go.
        QCOMPARE(w.focusWidget(), f.edit(QStringLiteral("edtdescricao")));
        QCOMPARE(f.text(QStringLiteral("edtcodigo")), load ? QStringLiteral("5") : QString());
        QCOMPARE(f.text(QStringLiteral("edtdescricao")), load ? QStringLiteral("PARAFUSO SEXTAVADO") : QString());
        QTest::keyClicks(keyTarget(&w), QStringLiteral("PARAFUSO COM PORCA"));
        f.save();
        // Loading makes the save update product 5, keeping two rows. Declining saves a new
        // product, making three, and leaves 5 unchanged.
        QCOMPARE(f.count(), load ? 2 : 3);
        QCOMPARE(value(f.row(5), "descricao"), load ? QStringLiteral("PARAFUSO COM PORCA") : QStringLiteral("PARAFUSO SEXTAVADO"));
    }

    // A look-up that finds a similar group or several products lets the user choose in the
    // similar-products or the product search window; the one chosen is loaded.
    void choosingAmongSeveral_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("similar");
        QTest::addColumn<QStringList>("asked");
        // 000042 is the seeded group's code; typed as a barcode it raises the question and then
        // opens the similar-products window. SEXTAVAD is part of both seeded descriptions and asks
        // nothing.
        QTest::newRow("a similar code as barcode")
            << "edtbarra" << "000042" << true << QStringList{"O cadastro já foi realizado. Carregar ?!"};
        QTest::newRow("words of several products") << "edtbusca" << "SEXTAVAD" << false << QStringList();
    }
    void choosingAmongSeveral()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, similar);
        QFETCH(QStringList, asked);
        Fixture f;
        f.open(true);
        // Down then Return picks the second row, which is product 6 in both windows.
        const auto choose = [](QWidget* m) {
            QTest::keyClick(keyTarget(m), Qt::Key_Down);
            QTest::keyClick(keyTarget(m), Qt::Key_Return);
        };
        // Both branches of the conditional must have one type, so whenModal returns the same
        // watcher type for both windows. The watcher is stopped once the look-up has returned.
        auto watcher = similar ? testsupport::whenModal<catalogue::Tfrmsimilar>(choose)
                               : testsupport::whenModal<catalogue::Tfrmbuscaprod>(choose);
        QStringList seen;
        seen = testsupport::alertsDuring([&] { f.enter(field, typed); });
        testsupport::stop(watcher);
        QCOMPARE(seen, asked);
        QCOMPARE(f.text(QStringLiteral("edtcodigo")), QStringLiteral("6"));
        QCOMPARE(f.text(QStringLiteral("edtdescricao")), QStringLiteral("PORCA SEXTAVADA"));
    }

    // "&Clonar com similar" makes a new product of the same group; "F5 - Clonar" in the search
    // opens a copy outside it.
    void clones_data() { testsupport::addEngineRows(); }
    void clones()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmcadprod& w = f.open(false, false, 5);
        // The & before C in the button text makes Alt+C press it. QTRY_COMPARE waits until the
        // code field is cleared.
        f.key(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(f.text(QStringLiteral("edtcodigo")), QString());
        for (const char* cleared : {"edtbarra", "edtref", "edtmarca"})
            QCOMPARE(f.text(QLatin1String(cleared)), QString());
        // The copy starts with no stock, shown as 0,00, and keeps group 000042.
        QCOMPARE(f.text(QStringLiteral("edtqtde")), QStringLiteral("0,00"));
        QCOMPARE(f.text(QStringLiteral("edtsimilar")), QStringLiteral("000042"));
        f.save();
        // Saved under the next code, 7, with the original description, making three rows.
        QCOMPARE(w.salvo(), std::optional<int>(7));
        QCOMPARE(value(f.row(7), "similar"), QStringLiteral("000042"));
        QCOMPARE(value(f.row(7), "descricao"), QStringLiteral("PARAFUSO SEXTAVADO"));
        QCOMPARE(f.count(), 3);

        // Opened as new and as a clone of 5, the way F5 in the search opens it. The description
        // and notes come over; the group and the code do not.
        f.open(true, true, 5);
        QCOMPARE(f.text(QStringLiteral("edtdescricao")), QStringLiteral("PARAFUSO SEXTAVADO"));
        QCOMPARE(f.text(QStringLiteral("edtsimilar")), QString());
        QCOMPARE(f.text(QStringLiteral("edtcodigo")), QString());
        // USO GERAL is the aplicacao that fill stored for product 5.
        QCOMPARE(named<QPlainTextEdit>(*f.w, QStringLiteral("edtobs"))->toPlainText(), QStringLiteral("USO GERAL"));
    }

    void missingValues_data()
    {
        QTest::addColumn<bool>("balanca");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // The balanca rows press F5 first, which checks the scale box. A missing description is
        // reported first even for a scale product; a scale product that has a description still
        // lacks its shelf life.
        QTest::newRow("no description") << false << "" << "Está faltando a descrição do produto !" << "edtdescricao";
        QTest::newRow("the description wins") << true << "" << "Está faltando a descrição do produto !" << "edtdescricao";
        QTest::newRow("no shelf life") << true << "PICANHA" << "Está faltando a validade do produto !" << "edtvalidade";
    }
    void missingValues()
    {
        QFETCH(bool, balanca);
        QFETCH(QString, descricao);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Fixture f;
        Tfrmcadprod& w = f.open(true);
        if (balanca)
            f.key(Qt::Key_F5);
        QCOMPARE(named<QCheckBox>(w, QStringLiteral("cbbalanca"))->isChecked(), balanca);
        if (!descricao.isEmpty())
            f.enter(QStringLiteral("edtdescricao"), descricao);
        const QStringList seen = testsupport::alertsDuring([&] { f.save(); });
        QCOMPARE(seen, QStringList{message});
        // The window stays, focus moves to the missing field, and the row count shows nothing was
        // inserted.
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), f.edit(field));
        QCOMPARE(f.count(), 2);
    }

    // Enter in the NCM: a registered one brings its CEST and moves on; any other is refused.
    void ncmLookUp_data()
    {
        QTest::addColumn<QString>("ncm");
        QTest::addColumn<QString>("cest");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("focus");
        // The registered NCM is seeded in cf together with its CEST, so Enter fills the CEST and
        // moves on to the ANP field. An unknown NCM raises the not-found alert and keeps focus; an
        // empty one passes quietly to the shelf life.
        QTest::newRow("registered") << "09012100" << "1709600" << QStringList() << "edtanp";
        QTest::newRow("unknown") << "12345678" << ""
                                 << QStringList{"O ítem solicitado não foi encontrado !"} << "edtncm";
        QTest::newRow("empty") << "" << "" << QStringList() << "edtvalidade";
    }
    void ncmLookUp()
    {
        QFETCH(QString, ncm);
        QFETCH(QString, cest);
        QFETCH(QStringList, messages);
        QFETCH(QString, focus);
        Fixture f;
        f.store.banco().exec(QStringLiteral("insert into cf (cf,descricao) values ('09012100','CAFE TORRADO')"));
        f.store.banco().exec(
            QStringLiteral("insert into cest (CEST,NCM,CONTEUDO) values ('1709600','09012100','Cafe torrado')"));
        Tfrmcadprod& w = f.open(true);
        const QStringList seen = testsupport::alertsDuring([&] { f.enter(QStringLiteral("edtncm"), ncm); });
        QCOMPARE(seen, messages);
        QCOMPARE(f.text(QStringLiteral("edtcest")), cest);
        QCOMPARE(w.focusWidget(), f.edit(focus));
    }

    // The NCM editor button registers an unknown NCM when the user agrees, then opens the
    // classification editor on its row.
    void ncmEditorRegistersAnUnknownNcm_data() { testsupport::addEngineRows(); }
    void ncmEditorRegistersAnUnknownNcm()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        Tfrmcadprod& w = f.open(true);
        // setText sends no key, so only the button acts on this code.
        f.edit(QStringLiteral("edtncm"))->setText(QStringLiteral("22021000"));
        QStringList edited;
        // The editor opens with the unknown code, which the callback records, then replaces with
        // 22021090 before saving.
        testsupport::whenModal<catalogue::Tfrmedtcadcf>([&](catalogue::Tfrmedtcadcf* editor) {
            edited << named<QLineEdit>(*editor, QStringLiteral("edtcf"))->text();
            named<QLineEdit>(*editor, QStringLiteral("edtcf"))->setText(QStringLiteral("22021090"));
            named<QPushButton>(*editor, QStringLiteral("btsalvar"))->click();
        });
        const QStringList seen = testsupport::alertsDuring(
            [&] { QTest::mouseClick(named<QPushButton>(w, QStringLiteral("btedtncm")), Qt::LeftButton); });
        QCOMPARE(seen, QStringList{"NCM não cadastrada. Incluir ?!"});
        QCOMPARE(edited, QStringList{"22021000"});
        // What the editor saved comes back into the field.
        QCOMPARE(f.text(QStringLiteral("edtncm")), QStringLiteral("22021090"));
        // The test expects the cf row under the saved code, described INDEFINIDO.
        QVERIFY(f.store.banco().exists(
            QStringLiteral("select 1 from cf where cf='22021090' and descricao='INDEFINIDO'")));
    }

    // The "..." buttons open the fiscal and group searches; the chosen row fills the fields.
    void searchesFillTheFields_data() { testsupport::addEngineRows(); }
    void searchesFillTheFields()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.store.banco().exec(QStringLiteral("insert into cf (cf,descricao) values ('09012100','CAFE TORRADO')"));
        f.store.banco().exec(
            QStringLiteral("insert into cest (CEST,NCM,CONTEUDO) values ('1709600','09012100','Cafe torrado')"));
        f.store.banco().exec(QStringLiteral("insert into anp (codigo,descricao) values ('210203001','GLP')"));
        f.store.banco().exec(QStringLiteral("insert into grupos (codigo,descricao) values (7,'FERRAGENS')"));
        Tfrmcadprod& w = f.open(true);
        // The null pointer only carries the search window's type. Each search waits until it is
        // active, then Return is pressed in it.
        const auto choose = [&](auto* search, const char* button) {
            using Search = std::remove_pointer_t<decltype(search)>;
            testsupport::whenModal<Search>([](Search* up) {
                QVERIFY(QTest::qWaitForWindowActive(up));
                QTest::keyClick(keyTarget(up), Qt::Key_Return);
            });
            QTest::mouseClick(named<QPushButton>(w, QLatin1String(button)), Qt::LeftButton);
        };
        choose(static_cast<catalogue::Tfrmbuscacf*>(nullptr), "btbuscacf");
        choose(static_cast<catalogue::Tfrmbuscaanp*>(nullptr), "btbuscaanp");
        choose(static_cast<catalogue::Tfrmbuscagrupo*>(nullptr), "btbuscagrupo");
        QCOMPARE(f.text(QStringLiteral("edtncm")), QStringLiteral("09012100"));
        // Choosing the NCM also brings its CEST, and the group search fills both the group code
        // and the line.
        QCOMPARE(f.text(QStringLiteral("edtcest")), QStringLiteral("1709600"));
        QCOMPARE(f.text(QStringLiteral("edtanp")), QStringLiteral("210203001"));
        QCOMPARE(f.text(QStringLiteral("edtcodigo_grupo")), QStringLiteral("7"));
        QCOMPARE(f.text(QStringLiteral("edtlinha")), QStringLiteral("FERRAGENS"));
    }

    // Saving after a change elsewhere leaves the stored cost and price whole, whatever their
    // decimals; the fields show three.
    void storedNumbersStay_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("venda");
        QTest::addColumn<QString>("custoShown");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            // 0.035 shows as stored; 12.34567 shows rounded to 12,346 but must still be stored
            // unrounded.
            QTest::newRow(qPrintable(n + " three decimals")) << e << 0.035 << 0.125 << QStringLiteral("0,035");
            QTest::newRow(qPrintable(n + " five decimals")) << e << 12.34567 << 19.99999 << QStringLiteral("12,346");
        }
    }
    void storedNumbersStay()
    {
        QFETCH(Engine, engine);
        QFETCH(double, custo);
        QFETCH(double, venda);
        QFETCH(QString, custoShown);
        Fixture f(engine);
        f.store.banco().exec(QStringLiteral("update produtos set custo=?,venda=? where codigo=5"), {custo, venda});
        Tfrmcadprod& w = f.open(false, false, 5);
        QCOMPARE(f.text(QStringLiteral("edtcusto")), custoShown);
        f.enter(QStringLiteral("edtdescricao"), QStringLiteral("PARAFUSO ALLEN"));
        f.edit(QStringLiteral("edtcusto"))->setFocus();
        f.key(Qt::Key_Return);  // through cost and margin without typing
        f.key(Qt::Key_Return);
        // Passing through the fields without typing must not replace the stored values with the
        // rounded ones shown.
        f.save();
        QVERIFY(!w.isVisible());
        const QSqlRecord r = f.row(5);
        QCOMPARE(value(r, "descricao"), QStringLiteral("PARAFUSO ALLEN"));
        QCOMPARE(r.value(QStringLiteral("custo")).toDouble(), custo);
        QCOMPARE(r.value(QStringLiteral("venda")).toDouble(), venda);
    }

    // A typed price makes a rounded margin; passing on through cost, margin and dates does not
    // work the price out again from it. A margin typed afterwards still prices the cost.
    void typedPriceDoesNotDrift()
    {
        Fixture f;
        f.store.banco().exec(QStringLiteral("update produtos set custo=19.42 where codigo=5"));
        Tfrmcadprod& w = f.open(false, false, 5);
        f.enter(QStringLiteral("edtvenda"), QStringLiteral("27,9"));
        // The margin is (27.9 / 19.42 − 1) × 100 = 43.666…, shown as 43,67.
        QCOMPARE(f.text(QStringLiteral("edtmargem")), QStringLiteral("43,67"));
        for (const char* field : {"edtcusto", "edtmargem", "edtdtcompra", "edtdtvenda"}) {
            f.edit(QLatin1String(field))->setFocus();
            f.key(Qt::Key_Return);
        }
        // Working the price out again from 43,67 would give 19.42 × 1.4367 = 27.9007, shown
        // 27,901; it stays 27,900.
        QCOMPARE(f.text(QStringLiteral("edtvenda")), QStringLiteral("27,900"));
        f.save();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.row(5).value(QStringLiteral("venda")).toDouble(), 27.9);

        f.open(false, false, 5);
        f.enter(QStringLiteral("edtmargem"), QStringLiteral("50"));
        // A typed margin of 50 prices the cost: 19.42 × 1.5 = 29.13. A cost of 20 then gives 30
        // with the same margin.
        QCOMPARE(f.text(QStringLiteral("edtvenda")), QStringLiteral("29,130"));
        f.enter(QStringLiteral("edtcusto"), QStringLiteral("20"));
        QCOMPARE(f.text(QStringLiteral("edtvenda")), QStringLiteral("30,000"));
    }

    // Escape in the notes neither closes the window nor loses what was typed.
    void escapeInTheNotesKeepsTheChanges()
    {
        Fixture f;
        Tfrmcadprod& w = f.open(false, false, 5);
        f.enter(QStringLiteral("edtvenda"), QStringLiteral("16"));
        auto* notas = named<QPlainTextEdit>(w, QStringLiteral("edtobs"));
        notas->setFocus();
        QTest::keyClicks(notas, QStringLiteral("NOVA NOTA"));
        f.key(Qt::Key_Escape);
        // qWait gives any close triggered by Escape time to happen before visibility is checked.
        QTest::qWait(50);
        QVERIFY(w.isVisible());
        QCOMPARE(notas->toPlainText(), QStringLiteral("NOVA NOTA"));
        QCOMPARE(f.text(QStringLiteral("edtvenda")), QStringLiteral("16,000"));
        f.save();
        QVERIFY(!w.isVisible());
        QCOMPARE(f.row(5).value(QStringLiteral("venda")).toDouble(), 16.0);
    }

    void history_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("a stored product") << true;
        QTest::newRow("a new one") << false;
    }
    void history()
    {
        QFETCH(bool, stored);
        Fixture f;
        QStringList opened;
        // The history window's heading fields are recorded, and reject() then closes it.
        testsupport::whenModal<catalogue::Tfrmhistprod>([&](catalogue::Tfrmhistprod* h) {
            for (const char* name : {"edtcodigo", "edtdescricao", "edtcusto", "edtvenda", "edtestoque"})
                opened << named<QLineEdit>(*h, QLatin1String(name))->text();
            h->reject();
        });
        // A stored product opens on code 5; the new one opens with code 0.
        f.open(!stored, false, stored ? 5 : 0);
        // The stock the window holds, not the stored one, heads the history.
        if (stored)
            f.edit(QStringLiteral("edtqtde"))->setText(QStringLiteral("12,000"));
        const QStringList seen = testsupport::alertsDuring([&] {
            f.key(Qt::Key_H, Qt::AltModifier);
            // qWait leaves time for the history window to open inside the watched block.
            QTest::qWait(300);
        });
        QCOMPARE(seen, stored ? QStringList() : QStringList{"Produto não cadastrado ainda !"});
        // Code, description, and the stored cost and price shown with two decimals, followed by
        // the stock from the field, 12,000.
        const QStringList heading{"5", "PARAFUSO SEXTAVADO", "10,00", "15,00", "12,000"};
        QCOMPARE(opened, stored ? heading : QStringList());
    }

    // A GTIN the catalogue lacks is asked of the maker's service; what it knows fills the
    // fields still empty.
    void onlineLookUp()
    {
        testsupport::HttpTestServer server;
        // The canned answer the local server gives to every request.
        server.answer("<tvx><resp><status>OK</status><desc>Cafe 500g</desc><un>PC</un><barra>7896005800010</barra>"
                      "<marca>Marca</marca><ref>R1</ref><ncm>09012100</ncm><cest>1709600</cest></resp></tvx>");
        Fixture f;
        catalogue::ProductWindowServices services = testsupport::productServices(f.store.dm());
        const quint16 port = server.port();
        // The web service points at the local server's port; the third value is passed as given.
        services.webService = [port] {
            return parties::services::WebService{QStringLiteral("127.0.0.1"), port, QStringLiteral("ABCDE")};
        };
        f.open(true, false, 0, services);
        // KG is set beforehand and must survive, although the answer's unit is PC.
        f.edit(QStringLiteral("edtun"))->setText(QStringLiteral("KG"));
        f.enter(QStringLiteral("edtbusca"), QStringLiteral("7896005800010"));
        // Exactly one request reaches the server, and the answer's description arrives in
        // capitals.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(f.text(QStringLiteral("edtdescricao")), QStringLiteral("CAFE 500G"));
        QCOMPARE(f.text(QStringLiteral("edtun")), QStringLiteral("KG"));
        QCOMPARE(f.text(QStringLiteral("edtbarra")), QStringLiteral("7896005800010"));
        QCOMPARE(f.text(QStringLiteral("edtncm")), QStringLiteral("09012100"));
        // Focus ends on the description after the look-up fills it.
        QCOMPARE(QApplication::focusWidget(), f.edit(QStringLiteral("edtdescricao")));
    }
};

// QTEST_MAIN makes main run every private slot. The moc include is needed because the Q_OBJECT
// class lives in this source file.
QTEST_MAIN(ProductWindowTest)
#include "test_product_window.moc"
