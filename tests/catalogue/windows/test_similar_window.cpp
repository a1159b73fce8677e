/*
 * Tests the similar-products window against a SQLite store filled with five products. Opening on a
 * group lists its members and puts focus on the grid. Keyboard choices in escolhe return a product
 * code or nothing. The read-only detail fields follow the highlighted row, and pictures saved in
 * the data folder's documentos subfolder show in the window and enlarge in an image window.
 * Fixture owns the store and builds the window lazily, so a test can pick the group first.
 * whenModal callbacks press the keys while escolhe or a key press blocks on a modal window.
 */
#include "catalogue/windows/Tfrmimagem.h"
#include "catalogue/windows/Tfrmsimilar.h"
#include "store/sql/Database.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/TestStore.h"
#include "ui/common/DataGrid.h"
#include "ui/common/RowSource.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using catalogue::Tfrmimagem;
using catalogue::Tfrmsimilar;
using testsupport::keyTarget;
using testsupport::named;
using testsupport::whenModal;

namespace {

// Products 3, 4 and the deleted 5 form the group 000002.
const char* const catalogueRows[] = {
    "(1,'ARRUELA LISA','000001',false,5,null,null,null)",
    "(2,'CHAVE DE FENDA',null,false,7,null,null,null)",
    "(3,'PARAFUSO SEXTAVADO','000002',false,20,10,'R3','PARA MOTOR')",
    "(4,'PORCA SEXTAVADA','000002',false,1250,null,'R4',null)",
    "(5,'PREGO','000002',true,3,null,'R5',null)",
};

// Inserts every catalogueRows entry, then fills the extra columns of product 3 only. The detail
// tests can then tell a fully filled row from rows whose extra columns stay null and show as empty
// text.
void fill(store::Database& banco)
{
    for (const char* values : catalogueRows)
        banco.exec(QStringLiteral("insert into produtos "
                                  "(codigo,descricao,\"similar\",apagado,venda,desconto,ref,aplicacao) values %1")
                       .arg(QLatin1String(values)));
    banco.exec(QStringLiteral("update produtos set prateleira='A1',box='07',un='PC',marca='GERDAU',ref1='X1',"
                              "ref4='X4',linha='FIXACAO',data_ultima_compra='2024-03-05' where codigo=3"));
}

// The windows' widgets, by name.
ui::common::DataGrid* dbgridmaterial(const QWidget& w)
{
    return named<ui::common::DataGrid>(w, QStringLiteral("dbgridmaterial"));
}

ui::common::RowSource* similares(const QWidget& w)
{
    // The grid's row source is the model the tests read codes, cells and headers from.
    return dbgridmaterial(w)->rowSource();
}

QLabel* foto(const QWidget& w)
{
    return named<QLabel>(w, QStringLiteral("foto"));
}

// Reads codigo row by row, so comparing the list also checks the order the group is listed in.
QList<int> codes(const ui::common::RowSource* model)
{
    QList<int> out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->record(i).value(QStringLiteral("codigo")).toInt();
    return out;
}

struct Fixture {
    testsupport::TestStore store{store::Engine::SQLite};
    // Stays null until window() or shown() first runs.
    std::unique_ptr<Tfrmsimilar> w;

    Fixture() { fill(store.banco()); }

    // Builds the window only on the first call; later calls return the same window and ignore
    // similar. A test that opens another group must therefore call window(similar) before anything
    // else.
    Tfrmsimilar& window(const QString& similar = QStringLiteral("000002"))
    {
        if (!w)
            w = std::make_unique<Tfrmsimilar>(store.dm(), similar);
        return *w;
    }

    Tfrmsimilar& shown()
    {
        window().show();
        // QVERIFY returns from its enclosing function on failure, and this method returns a
        // reference, so it is wrapped in a void lambda; a failure is recorded but the window is
        // still returned.
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return *w;
    }

    void key(int k) { QTest::keyClick(keyTarget(w.get()), Qt::Key(k)); }
    void down(int times)
    {
        for (int i = 0; i < times; ++i)
            key(Qt::Key_Down);
    }

    // Pictures are looked up in this subfolder of the store's data folder.
    QString documentos() { return QDir(store.dm().pastadados()).filePath(QStringLiteral("documentos")); }
};

// An 8×6 all-red image; the tests check its size once enlarged and the colour of its top-left
// pixel.
QImage picture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

}  // namespace

class SimilarWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheGroup()
    {
        Fixture f;
        Tfrmsimilar& w = f.shown();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tabela de Similaridade"));
        // The deleted product 5 is still listed, so the list follows the group and not apagado.
        QCOMPARE(codes(similares(w)), (QList<int>{3, 4, 5}));
        QCOMPARE(QApplication::focusWidget(), dbgridmaterial(w));
        QCOMPARE(dbgridmaterial(w)->currentRow(), 0);
        const auto cell = [&](int row, const char* field) {
            return similares(w)->index(row, similares(w)->columnOf(QLatin1String(field))).data().toString();
        };
        QCOMPARE(similares(w)->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Descrição do Produto"));
        // Values are shown in Brazilian format: venda 1250 becomes "1.250,00" and '2024-03-05'
        // becomes "05/03/2024".
        QCOMPARE(cell(1, "venda"), QStringLiteral("1.250,00"));
        QCOMPARE(cell(0, "data_ultima_compra"), QStringLiteral("05/03/2024"));
    }

    void choosing_data()
    {
        QTest::addColumn<QString>("similar");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<std::optional<int>>("chosen");
        using O = std::optional<int>;
        const QString group = QStringLiteral("000002");
        // One Down from row 0 highlights product 4, so Enter returns 4. Two Downs land on the
        // deleted product 5, which yields nothing, and group 999999 matches no row.
        QTest::newRow("Enter chooses the highlighted product") << group << QList<int>{Qt::Key_Down, Qt::Key_Return}
                                                                << O(4);
        QTest::newRow("a deleted product is not chosen")
            << group << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << O();
        QTest::newRow("Escape chooses nothing") << group << QList<int>{Qt::Key_Down, Qt::Key_Escape} << O();
        QTest::newRow("an empty group") << QStringLiteral("999999") << QList<int>{Qt::Key_Return} << O();
    }
    void choosing()
    {
        QFETCH(QString, similar);
        QFETCH(QList<int>, keys);
        QFETCH(std::optional<int>, chosen);

        Fixture f;
        Tfrmsimilar& w = f.window(similar);
        bool answered = false;
        // The callback runs once the window is modal and presses the keys while escolhe blocks.
        // answered proves it ran at all.
        whenModal<Tfrmsimilar>([&](Tfrmsimilar* m) {
            for (int k : keys)
                QTest::keyClick(keyTarget(m), Qt::Key(k));
            answered = true;
        });
        const std::optional<int> got = w.escolhe();
        QVERIFY(answered);
        QCOMPARE(got, chosen);
        // The window is hidden after every outcome, chosen or not.
        QVERIFY(!w.isVisible());
    }

    void detailsFollowTheRow_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("aplicacao");
        // similar, ref, descricao, prateleira, box, un, marca, ref1, ref4, venda, vlminimo
        QTest::newRow("with a discount") << 0
                                         << QStringList{"000002", "R3", "PARAFUSO SEXTAVADO", "A1", "07", "PC",
                                                        "GERDAU", "X1", "X4", "20,00", "18,00"}
                                         << "PARA MOTOR";
        QTest::newRow("without one") << 1
                                     << QStringList{"000002", "R4", "PORCA SEXTAVADA", "", "", "", "", "", "",
                                                    "1.250,00", "1.250,00"}
                                     << "";
        QTest::newRow("a deleted product") << 2
                                           << QStringList{"000002", "R5", "PREGO", "", "", "", "", "", "", "3,00",
                                                          "3,00"}
                                           << "";
    }
    void detailsFollowTheRow()
    {
        QFETCH(int, downs);
        QFETCH(QStringList, fields);
        QFETCH(QString, aplicacao);

        Fixture f;
        Tfrmsimilar& w = f.shown();
        // Passing over the first product leaves nothing of it behind.
        f.down(downs);
        // Same order as the fields column; each field is named "edt" plus its entry.
        const QStringList names{"similar", "ref", "descricao", "prateleira", "box", "un",
                                "marca",   "ref1", "ref4",     "venda",      "vlminimo"};
        QStringList shown;
        for (const QString& name : names) {
            QLineEdit* field = named<QLineEdit>(w, QStringLiteral("edt") + name);
            QVERIFY(field->isReadOnly());
            shown << field->text();
        }
        QCOMPARE(shown, fields);
        QCOMPARE(named<QPlainTextEdit>(w, QStringLiteral("aplicacao"))->toPlainText(), aplicacao);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("downs");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("shown");
        // Files are named fotoprod_<codigo>. The last row saves product 1's picture, which is
        // outside the group, so product 3 on row 0 shows nothing.
        QTest::newRow("png, F3") << "fotoprod_3.png" << true << 0 << false << true;
        QTest::newRow("bmp of a deleted product, double click") << "fotoprod_5.bmp" << true << 2 << true << true;
        QTest::newRow("corrupt file, F3") << "fotoprod_4.jpg" << false << 1 << false << false;
        QTest::newRow("corrupt file, double click") << "fotoprod_4.jpeg" << false << 1 << true << false;
        QTest::newRow("another product's picture") << "fotoprod_1.png" << true << 0 << false << false;
    }
    void pictures()
    {
        QFETCH(QString, file);
        QFETCH(bool, valid);
        QFETCH(int, downs);
        QFETCH(bool, doubleClick);
        QFETCH(bool, shown);

        Fixture f;
        const QString path = QDir(f.documentos()).filePath(file);
        QVERIFY(QDir().mkpath(f.documentos()));
        if (valid) {
            // Saves in the format named by the upper-cased suffix, e.g. "PNG" for fotoprod_3.png.
            QVERIFY(picture().save(path, QFileInfo(path).suffix().toUpper().toLatin1().constData()));
        } else {
            QFile bad(path);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            // Content that is not a loadable image under an image suffix; the window must show no
            // picture rather than fail.
            bad.write("\xff\xd8\xff\xe0 not a picture");
        }
        Tfrmsimilar& w = f.shown();
        f.down(downs);
        QCOMPARE(!foto(w)->pixmap().isNull(), shown);
        if (shown)
            QCOMPARE(foto(w)->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));

        QSize enlarged;
        bool closed = false;
        // Waits up to 2000 for the image window, records its picture size, and presses Escape to
        // check that Escape closes it. If Escape does not close it, reject ends it so the test
        // cannot hang. When no picture is expected, no image window should open, leaving enlarged
        // empty and closed false.
        auto watcher = whenModal<Tfrmimagem>(
            [&](Tfrmimagem* m) {
                QCOMPARE(m->windowTitle(), QStringLiteral("Visualização de imagem"));
                enlarged = foto(*m)->pixmap().size();
                QTest::keyClick(keyTarget(m), Qt::Key_Escape);
                closed = !m->isVisible();
                if (!closed)
                    m->reject();
            },
            2000);
        if (doubleClick)
            QTest::mouseDClick(foto(w), Qt::LeftButton);
        else
            f.key(Qt::Key_F3);
        QTest::qWait(100);
        // Stops the watcher so it cannot act after this test ends.
        testsupport::stop(watcher);
        QCOMPARE(enlarged, shown ? picture().size() : QSize());
        QCOMPARE(closed, shown);
        QVERIFY(w.isVisible());

        // The next row has no picture of its own.
        f.key(downs == 0 ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(foto(w)->pixmap().isNull());
    }
};

QTEST_MAIN(SimilarWindowTest)
#include "test_similar_window.moc"
