// The product history window driven by keys over movements seeded in the sibling tables.
#include "catalogue/windows/Tfrmhistprod.h"
#include "store/sql/Database.h"
#include "support/Named.h"
#include "support/ScreenFit.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>

using catalogue::Tfrmhistprod;
using store::Engine;
using testsupport::named;

namespace {

const QDate today = QDate::currentDate();

// Product 5 with 20 in stock: 60 sold over 30 days, 12 bought 10 days ago and 7 a year
// ago, one return, one loss and one count today.
void seed(store::Database& db)
{
    db.exec(QStringLiteral("insert into produtos (codigo,ref,descricao,un,marca,qtde,custo,venda,apagado) "
                           "values (5,'R5','PARAFUSO','PC','GERDAU',20,5,10,false)"));
    const auto sale = [&db](int numero, double qtde, int daysAgo) {
        db.exec(QStringLiteral("insert into cupom (numero,data,hora,vendedor,codigo,atendente) "
                               "values (?,?,'10:00:00',0,0,0)"),
                {numero, today.addDays(-daysAgo)});
        db.exec(QStringLiteral("insert into cupom1 (numero,codigo,qtde,valor,desconto,custo) values (?,5,?,10,0,0)"),
                {numero, qtde});
    };
    sale(1, 30, 30);
    sale(2, 30, 5);
    const auto purchase = [&db](int numero, double qtde, int daysAgo) {
        db.exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo) values (?,1,'NF','B',0)"),
                {numero});
        db.exec(QStringLiteral("insert into compra1 (numero,codigo,qtde,custoreal,venda,baixado,data_compra,"
                               "data_entrada,hora_entrada) values (?,5,?,4,9,true,?,?,'08:00:00')"),
                {numero, qtde, today.addDays(-daysAgo), today.addDays(-daysAgo)});
    };
    purchase(10, 12, 10);
    purchase(11, 7, 365);
    db.exec(QStringLiteral("insert into devolve (data,hora,codigo,qtde,custo,venda) values (?,'09:00:00',5,1,4,10)"),
            {today});
    db.exec(QStringLiteral("insert into perdas (data,hora,codigo,qtde,custo,venda) values (?,'09:30:00',5,2,4,10)"),
            {today});
    db.exec(QStringLiteral("insert into estoque (data,hora,codigo,estoque,contagem,custo,venda) "
                           "values (?,'18:00:00',5,18,20,4,10)"),
            {today});
}

struct Fixture {
    testsupport::TestStore store;
    std::unique_ptr<Tfrmhistprod> w;

    explicit Fixture(Engine engine) : store(engine)
    {
        seed(store.banco());
        w = std::make_unique<Tfrmhistprod>(store.dm(), 5);
        w->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
    }

    QString field(const char* name) const { return named<QLineEdit>(*w, QLatin1String(name))->text(); }
    ui::common::DataGrid* grid() const { return named<ui::common::DataGrid>(*w, QStringLiteral("dbgridhist")); }
    ui::common::RowSource* rows() const { return grid()->rowSource(); }
    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

    QList<int> kinds() const
    {
        QList<int> out;
        for (int i = 0; i < rows()->rowCount(); ++i)
            out << rows()->record(i).value(QStringLiteral("tipo_operacao")).toInt();
        return out;
    }
};

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheProductAndNothingComputed_data() { testsupport::addEngineRows(); }
    void opensWithTheProductAndNothingComputed()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Histórico de Produtos"));
        QCOMPARE(f.field("edtdescricao"), QStringLiteral("PARAFUSO"));
        QCOMPARE(f.field("edtmarca"), QStringLiteral("GERDAU"));
        QCOMPARE(f.field("edtvenda"), QStringLiteral("10,00"));
        QCOMPARE(f.field("edtdti"), today.addDays(-180).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(*f.w, QStringLiteral("edtdti")));
        QCOMPARE(f.rows()->rowCount(), 0);
        QCOMPARE(named<QLabel>(*f.w, QStringLiteral("status"))->text(), QStringLiteral("* * *"));
    }

    // Enter in the start date recalculates: figures, rows from the start date, colours.
    void recalculatesTheFigures_data() { testsupport::addEngineRows(); }
    void recalculatesTheFigures()
    {
        QFETCH(Engine, engine);
        Fixture f(engine);
        f.key(Qt::Key_Return);
        QCOMPARE(f.field("edtestoque"), QStringLiteral("20,00"));
        QCOMPARE(f.field("edtqtde_venda_total"), QStringLiteral("60,00"));
        QCOMPARE(f.field("edtqtdecompra"), QStringLiteral("12,00"));
        QCOMPARE(f.field("edtqtde_dias"), QStringLiteral("30,00"));
        QCOMPARE(f.field("edtmedia_diaria"), QStringLiteral("2,00"));
        QCOMPARE(f.field("edtmedia_mes"), QStringLiteral("60,00"));
        QCOMPARE(f.field("edtestoque_dias"), QStringLiteral("10,00"));
        QCOMPARE(QApplication::focusWidget(), f.grid());
        // By date: the old purchase is left out until every operation is asked for.
        QCOMPARE(f.kinds(), (QList<int>{1, 2, 1, 3, 4, 5}));
        const auto colour = [&](int row) { return f.rows()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); };
        QVERIFY(!colour(0).isValid());
        QCOMPARE(colour(1), QColor(192, 220, 192));
        QCOMPARE(colour(3), QColor(Qt::yellow));
        QCOMPARE(colour(4), QColor(Qt::red));
        QCOMPARE(colour(5), QColor(166, 202, 240));
        QCOMPARE(f.rows()->index(5, 0).data().toString(), QStringLiteral("INVENTÁRIO"));
    }

    void operationKeys_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("kinds");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e) + QLatin1Char(' ');
            QTest::newRow(qPrintable(name + "F2 sales")) << e << int(Qt::Key_F2) << QList<int>{1, 1};
            QTest::newRow(qPrintable(name + "F3 purchases, older ones too"))
                << e << int(Qt::Key_F3) << QList<int>{2, 2};
            QTest::newRow(qPrintable(name + "F5 returns")) << e << int(Qt::Key_F5) << QList<int>{3};
            QTest::newRow(qPrintable(name + "F6 losses")) << e << int(Qt::Key_F6) << QList<int>{4};
            QTest::newRow(qPrintable(name + "F7 counts")) << e << int(Qt::Key_F7) << QList<int>{5};
            QTest::newRow(qPrintable(name + "F8 everything")) << e << int(Qt::Key_F8) << QList<int>{2, 1, 2, 1, 3, 4, 5};
        }
    }
    void operationKeys()
    {
        QFETCH(Engine, engine);
        QFETCH(int, key);
        QFETCH(QList<int>, kinds);
        Fixture f(engine);
        f.key(Qt::Key_Return);
        f.key(key);
        QCOMPARE(f.kinds(), kinds);
        QCOMPARE(QApplication::focusWidget(), f.grid());
    }

    // Asked while the movements are read: Escape stops the analysis and leaves the rows as
    // they were; closing the window stops it and then closes; a second recalculation
    // never starts inside the first.
    void stoppingAnAnalysis_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("stored");
        QTest::newRow("Escape stops") << "escape" << true << 0 << 0;
        QTest::newRow("closing stops and closes") << "close" << false << 0 << 0;
        QTest::newRow("a second recalculation is ignored") << "again" << true << 6 << 7;
    }
    void stoppingAnAnalysis()
    {
        QFETCH(QString, during);
        QFETCH(bool, visible);
        QFETCH(int, rows);
        QFETCH(int, stored);
        Fixture f(Engine::SQLite);
        auto* btcalcular = named<QPushButton>(*f.w, QStringLiteral("btcalcular"));
        bool wasDisabled = false;
        QTimer::singleShot(0, f.w.get(), [&] {
            wasDisabled = !btcalcular->isEnabled();
            if (during == QLatin1String("escape"))
                named<QPushButton>(*f.w, QStringLiteral("btvolta"))->click();
            else if (during == QLatin1String("close"))
                f.w->reject();
            else
                QMetaObject::invokeMethod(btcalcular, "click");
        });
        btcalcular->click();
        QVERIFY(wasDisabled);
        QCOMPARE(f.w->isVisible(), visible);
        QCOMPARE(f.rows()->rowCount(), rows);
        QCOMPARE(f.store.dm().dblocal().scalar(QStringLiteral("select count(*) from histprod")).toInt(), stored);
        if (visible)
            QVERIFY(btcalcular->isEnabled());
    }

    // An invalid start date becomes today minus 180 days before the analysis.
    void invalidStartDate()
    {
        Fixture f(Engine::SQLite);
        auto* edtdti = named<QLineEdit>(*f.w, QStringLiteral("edtdti"));
        edtdti->setText(QStringLiteral("31/02/2024"));
        f.key(Qt::Key_Return);
        QCOMPARE(edtdti->text(), today.addDays(-180).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(f.field("edtqtde_venda_total"), QStringLiteral("60,00"));
    }

    // On the clerk's 1366x768 screen the chart's dates and legend are whole: the chart cuts a
    // text that finds no room with "...".
    void chartTextsWhole()
    {
        Fixture f(Engine::SQLite);
        QVERIFY(testsupport::fitsTheScreen(*f.w));
        f.key(Qt::Key_Return);
        auto* view = named<QChartView>(*f.w, QStringLiteral("graficoHistorico"));
        QApplication::processEvents();
        QStringList texts;
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(item); t && t->isVisible())
                texts << t->toPlainText();
        QVERIFY2(texts.contains(QStringLiteral("Estoque")) && texts.contains(QStringLiteral("Compras")), qPrintable(texts.join('|')));
        QVERIFY2(std::count_if(texts.begin(), texts.end(),
                               [](const QString& t) { return QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d$")).match(t).hasMatch(); })
                     >= 4,
                 qPrintable(texts.join('|')));
        for (const QString& t : texts)
            QVERIFY2(!t.contains(QStringLiteral("...")) && !t.contains(QChar(0x2026)), qPrintable(t));
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "test_history_window.moc"
