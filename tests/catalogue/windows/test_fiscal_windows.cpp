// The fiscal-table searches, the classification editor and the CEST chooser, by keys.
#include "catalogue/fiscal/Buscacest.h"
#include "catalogue/windows/Tfrmbuscaanp.h"
#include "catalogue/windows/Tfrmbuscacest.h"
#include "catalogue/windows/Tfrmbuscacf.h"
#include "catalogue/windows/Tfrmbuscagrupo.h"
#include "catalogue/windows/Tfrmedtcadcf.h"
#include "store/sql/Database.h"
#include "support/Alerts.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using namespace catalogue;
using store::Engine;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

void seed(store::Database& db)
{
    db.exec(QStringLiteral("insert into cf (codigo,cf,descricao) values (1,'73181500','PARAFUSOS DE FERRO'),"
                           "(2,'73182200','ARRUELAS'),(3,'84818099','TORNEIRAS E VALVULAS'),"
                           "(4,'39269090','OUTRAS OBRAS DE PLASTICO')"));
    db.exec(QStringLiteral("insert into anp (codigo,descricao) values ('810101001','GASOLINA COMUM'),"
                           "('820101001','OLEO DIESEL B S10'),('820101012','OLEO DIESEL B S500'),('210203001','GLP')"));
    db.exec(QStringLiteral("insert into grupos (codigo,descricao) values (1,'FERRAGENS'),(2,'ELETRICA')"));
    db.exec(QStringLiteral("insert into cest (CEST,NCM,CONTEUDO) values ('0100100','73181500','PARAFUSOS'),"
                           "('0100200','73181500','PORCAS'),('0100300','84818099','TORNEIRAS')"));
}

ui::common::DataGrid* grid(const QWidget& w)
{
    return named<ui::common::DataGrid>(w, QStringLiteral("dbgrid"));
}

// What the grid stands on and how many rows it lists.
struct Seen {
    int rows = 0;
    QString current;
};

// Runs the window modally, typing `keys` (a text is typed, a number is a key) once it is up.
template <class W>
std::optional<QSqlRecord> run(W& w, const QVariantList& keys, Seen* seen = nullptr, const QString& field = {})
{
    whenModal<W>([&](W* up) {
        QVERIFY(QTest::qWaitForWindowActive(up));
        for (const QVariant& k : keys) {
            if (k.typeId() == QMetaType::QString)
                QTest::keyClicks(keyTarget(up), k.toString());
            else if (k.toInt() == Qt::Key_Return || k.toInt() == Qt::Key_Escape) {
                if (seen) {
                    const auto* rows = grid(*up)->rowSource();
                    seen->rows = rows->rowCount();
                    seen->current = rows->record(grid(*up)->currentRow()).value(field).toString();
                }
                QTest::keyClick(keyTarget(up), Qt::Key(k.toInt()));
            } else
                QTest::keyClick(keyTarget(up), Qt::Key(k.toInt()));
        }
    });
    return w.escolhe();
}

QString valueOf(const std::optional<QSqlRecord>& r, const char* field)
{
    return r ? r->value(QLatin1String(field)).toString() : QStringLiteral("<none>");
}

}  // namespace

class FiscalWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Typing stands on a description that begins with the text, else narrows the list.
    void classificationSearch_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("chosen");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e) + QLatin1Char(' ');
            const auto row = [&](const char* what) -> QTestData& { return QTest::newRow(qPrintable(name + what)) << e; };
            row("by NCM, Enter chooses the first") << QVariantList{int(Qt::Key_Return)} << 4 << "39269090";
            row("typing the beginning stands on it") << QVariantList{"tor", int(Qt::Key_Return)} << 4 << "84818099";
            row("a word inside narrows the list") << QVariantList{"valv", int(Qt::Key_Return)} << 1 << "84818099";
            row("an NCM beginning narrows the list") << QVariantList{"7318", int(Qt::Key_Down), int(Qt::Key_Return)}
                                                     << 2 << "73182200";
            row("F7 orders by description") << QVariantList{int(Qt::Key_F7), int(Qt::Key_Down), int(Qt::Key_Return)}
                                            << 4 << "39269090";
            row("F11 clears the text") << QVariantList{"valv", int(Qt::Key_F11), int(Qt::Key_Return)} << 4
                                       << "39269090";
            row("a quote is only text") << QVariantList{"o'b", int(Qt::Key_Return)} << 0 << "<none>";
            row("Escape chooses nothing") << QVariantList{int(Qt::Key_Escape)} << 4 << "<none>";
        }
    }
    void classificationSearch()
    {
        QFETCH(Engine, engine);
        QFETCH(QVariantList, keys);
        QFETCH(int, rows);
        QFETCH(QString, chosen);
        testsupport::TestStore s(engine);
        seed(s.banco());
        Tfrmbuscacf w(s.dm());
        QCOMPARE(w.windowTitle(), QStringLiteral("Classificações fiscais"));
        Seen seen;
        QCOMPARE(valueOf(run(w, keys, &seen, QStringLiteral("cf")), "cf"), chosen);
        QCOMPARE(seen.rows, rows);
    }

    // "INS - Novo" opens the editor; the classification saved there is listed on return.
    void insertOpensTheEditor_data() { testsupport::addEngineRows(); }
    void insertOpensTheEditor()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        seed(s.banco());
        Tfrmbuscacf w(s.dm());
        whenModal<Tfrmedtcadcf>([](Tfrmedtcadcf* e) {
            QTest::keyClicks(keyTarget(e), QStringLiteral("01012100"));
            QTest::keyClick(keyTarget(e), Qt::Key_Return);
            QTest::keyClicks(keyTarget(e), QStringLiteral("CAVALOS REPRODUTORES"));
            named<QPushButton>(*e, QStringLiteral("btsalvar"))->click();
        });
        Seen seen;
        const auto chosen = run(w, {int(Qt::Key_Insert), int(Qt::Key_Return)}, &seen, QStringLiteral("cf"));
        QCOMPARE(seen.rows, 5);
        QCOMPARE(valueOf(chosen, "descricao"), QStringLiteral("CAVALOS REPRODUTORES"));
        QCOMPARE(valueOf(chosen, "codigo"), QStringLiteral("5"));
    }

    void anpSearch_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("chosen");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(name + "a beginning stands on it")) << e << "OLEO" << 4 << "820101001";
            QTest::newRow(qPrintable(name + "two words narrow by both")) << e << "DIESEL S5" << 1 << "820101012";
            QTest::newRow(qPrintable(name + "a code")) << e << "2102" << 1 << "210203001";
        }
    }
    void anpSearch()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(QString, chosen);
        testsupport::TestStore s(engine);
        seed(s.banco());
        Tfrmbuscaanp w(s.dm());
        Seen seen;
        QCOMPARE(valueOf(run(w, {typed, int(Qt::Key_Return)}, &seen, QStringLiteral("codigo")), "codigo"), chosen);
        QCOMPARE(seen.rows, rows);
    }

    void anpPatternWords()
    {
        QCOMPARE(anpPattern(QStringLiteral("OLEO DIESEL")), QStringLiteral("OLEO* DIESEL*"));
        QCOMPARE(anpPattern(QStringLiteral("GAS*")), QStringLiteral("GAS*"));
        QCOMPARE(anpPattern(QStringLiteral("GLP ")), QStringLiteral("GLP*"));
    }

    void groupSearch_data() { testsupport::addEngineRows(); }
    void groupSearch()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        seed(s.banco());
        Tfrmbuscagrupo w(s.dm());
        QCOMPARE(valueOf(run(w, {int(Qt::Key_Down), int(Qt::Key_Return)}), "descricao"), QStringLiteral("ELETRICA"));
        QVERIFY(!run(w, {int(Qt::Key_Escape)}));
    }

    // Several CESTs for an NCM: the window lists just those, and the one chosen is returned.
    void cestChooser_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cest");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(name + "chosen")) << e << int(Qt::Key_Return) << "0100200";
            QTest::newRow(qPrintable(name + "cancelled")) << e << int(Qt::Key_Escape) << "";
        }
    }
    void cestChooser()
    {
        QFETCH(Engine, engine);
        QFETCH(int, key);
        QFETCH(QString, cest);
        testsupport::TestStore s(engine);
        seed(s.banco());
        int listed = -1;
        whenModal<Tfrmbuscacest>([&](Tfrmbuscacest* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Pesquisa CEST"));
            listed = grid(*w)->rowSource()->rowCount();
            QTest::keyClick(keyTarget(w), Qt::Key_Down);
            QTest::keyClick(keyTarget(w), Qt::Key(key));
        });
        QCOMPARE(buscacest(s.banco(), QStringLiteral("73181500"), Tfrmbuscacest::chooser(s.dm(), nullptr)), cest);
        QCOMPARE(listed, 2);
    }

    // A rate typed with a point is kept as with a comma, `TO` included on every engine.
    void editorSavesRates_data() { testsupport::addEngineRows(); }
    void editorSavesRates()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        seed(s.banco());
        s.banco().exec(QStringLiteral("update cf set IVSP=18 where codigo=1"));
        Tfrmedtcadcf w(s.dm(), 1);
        whenModal<Tfrmedtcadcf>([](Tfrmedtcadcf* e) {
            // Whatever happens here, the window closes.
            const auto closes = qScopeGuard([e] { e->reject(); });
            QVERIFY(QTest::qWaitForWindowActive(e));
            QCOMPARE(named<QLineEdit>(*e, QStringLiteral("edtdescricao"))->text(), QStringLiteral("PARAFUSOS DE FERRO"));
            QCOMPARE(named<QLineEdit>(*e, QStringLiteral("edtivsp"))->text(), QStringLiteral("18,00"));
            for (const char* name : {"edtto", "edtrac"}) {
                auto* rate = named<QLineEdit>(*e, QLatin1String(name));
                rate->setFocus();
                rate->selectAll();
                QTest::keyClicks(rate, QStringLiteral("12.5x"));
                QCOMPARE(rate->text(), QStringLiteral("12,5"));
                QTest::keyClick(rate, Qt::Key_Return);
                QCOMPARE(rate->text(), QStringLiteral("12,50"));
            }
            named<QPushButton>(*e, QStringLiteral("btsalvar"))->click();
            QVERIFY(!e->isVisible());
        });
        QCOMPARE(w.edita(), std::optional<int>(1));
        QSqlQuery q = s.banco().exec(QStringLiteral("select \"to\",RAC,IVSP,descricao from cf where codigo=1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 12.5);
        QCOMPARE(q.value(1).toDouble(), 12.5);
        QCOMPARE(q.value(2).toDouble(), 18.0);
        QCOMPARE(q.value(3).toString(), QStringLiteral("PARAFUSOS DE FERRO"));
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cf")).toInt(), 4);
    }

    // Without description or NCM nothing is written and the window stays.
    void editorRefusesMissingData_data() { testsupport::addEngineRows(); }
    void editorRefusesMissingData()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        seed(s.banco());
        Tfrmedtcadcf w(s.dm(), std::nullopt);
        QStringList alerts;
        whenModal<Tfrmedtcadcf>([&](Tfrmedtcadcf* e) {
            const auto closes = qScopeGuard([e] { e->reject(); });
            QVERIFY(QTest::qWaitForWindowActive(e));
            QTest::keyClicks(keyTarget(e), QStringLiteral("01012100"));
            alerts = testsupport::alertsDuring([&] { named<QPushButton>(*e, QStringLiteral("btsalvar"))->click(); });
            QVERIFY(e->isVisible());
            QTRY_COMPARE(e->focusWidget(), named<QLineEdit>(*e, QStringLiteral("edtdescricao")));
            QTest::keyClick(keyTarget(e), Qt::Key_Escape);
        });
        QVERIFY(!w.edita());
        QCOMPARE(alerts, QStringList{"Está faltando dados para salvar o registro !"});
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cf")).toInt(), 4);
    }
};

QTEST_MAIN(FiscalWindowsTest)
#include "test_fiscal_windows.moc"
