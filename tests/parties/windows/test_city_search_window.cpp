#include "parties/windows/Tfrmbuscacidades.h"
#include "store/sql/Database.h"
#include "support/Named.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/PagedQueryModel.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

using parties::Tfrmbuscacidades;
using store::Engine;
using testsupport::named;

namespace {

ui::common::DataGrid* grid(const Tfrmbuscacidades& w)
{
    return testsupport::named<ui::common::DataGrid>(w, QStringLiteral("dbgridcidades"));
}

QStringList listed(const Tfrmbuscacidades& w)
{
    QStringList ids;
    const ui::common::RowSource* rows = grid(w)->rowSource();
    for (int i = 0; i < rows->rowCount(); ++i)
        ids << rows->record(i).value(QStringLiteral("id")).toString();
    return ids;
}

QString current(const Tfrmbuscacidades& w)
{
    return grid(w)->rowSource()->record(grid(w)->currentRow()).value(QStringLiteral("id")).toString();
}

std::optional<store::Cidade> drive(Tfrmbuscacidades& w, const std::function<void(QWidget*)>& steps, int closeKey)
{
    QTimer::singleShot(0, &w, [&] {
        steps(grid(w));
        QTest::keyClick(grid(w), Qt::Key(closeKey));
    });
    return w.escolhe();
}

}  // namespace

class CitySearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void typingAndChoice_data() { testsupport::addEngineRows(); }
    void typingAndChoice()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into cidades (id,uf,cidade) values ('4302808','RS','BOM JESUS'),"
                                      "('2201903','PI','BOM JESUS'),('4314902','RS','PORTO ALEGRE'),"
                                      "('4304606','RS','CANOAS'),('4303905','RS','CAMPO BOM')"));
        Tfrmbuscacidades w(s.banco());
        const auto chosen = drive(w, [&](QWidget* grid) {
            QCOMPARE(listed(w).size(), 5);
            QTest::keyClicks(grid, QStringLiteral("por"));
            QCOMPARE(current(w), QStringLiteral("4314902"));
            QCOMPARE(listed(w).size(), 5);
            QTest::keyClick(grid, Qt::Key_Backspace);
            QTest::keyClick(grid, Qt::Key_Backspace);
            QTest::keyClick(grid, Qt::Key_Backspace);
            QTest::keyClicks(grid, QStringLiteral("bom"));  // begins BOM JESUS
            QCOMPARE(current(w), QStringLiteral("2201903"));
            QTest::keyClicks(grid, QStringLiteral(" x"));
            QVERIFY(listed(w).isEmpty());
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(grid, Qt::Key_Backspace);
            QTest::keyClicks(grid, QStringLiteral("jesus"));  // no name begins with it: a word
            QCOMPARE(listed(w), (QStringList{QStringLiteral("2201903"), QStringLiteral("4302808")}));
            QTest::keyClick(grid, Qt::Key_Down);
        }, Qt::Key_Return);
        QVERIFY(chosen);
        QCOMPARE(chosen->uf, QStringLiteral("RS"));
        QCOMPARE(chosen->cidade, QStringLiteral("BOM JESUS"));

        // Limited to one name by the caller; going back chooses nothing.
        Tfrmbuscacidades limited(s.banco());
        limited.filtro = parties::search::CityList::comNome(QStringLiteral("BOM JESUS"));
        QVERIFY(!drive(limited, [&](QWidget* grid) {
            QCOMPARE(listed(limited).size(), 2);
            QTest::keyClicks(grid, QStringLiteral("CAN"));
            QVERIFY(listed(limited).isEmpty());
        }, Qt::Key_Escape));
    }

    // Typed digits and "%1" travel bound: the grid lists what the pattern finds.
    void digitsAndMarkers_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        for (const Engine engine : testsupport::engines()) {
            const QByteArray n = testsupport::engineName(engine).toLatin1();
            QTest::addRow("%s 3M", n.constData()) << engine << QStringLiteral("3M") << QStringList{QStringLiteral("9000001")};
            QTest::addRow("%s %%1", n.constData()) << engine << QStringLiteral("%1") << QStringList{QStringLiteral("9000002")};
        }
    }
    void digitsAndMarkers()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        testsupport::TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into cidades (id,uf,cidade) values ('4304606','RS','CANOAS'),"
                                      "('9000001','RS','VILA 3M'),('9000002','RS','DISTRITO 21')"));
        Tfrmbuscacidades w(s.banco());
        drive(w, [&](QWidget* grid) {
            QTest::keyClicks(grid, typed);
            QCOMPARE(listed(w), found);
        }, Qt::Key_Escape);
    }
};

QTEST_MAIN(CitySearchWindowTest)
#include "test_city_search_window.moc"
