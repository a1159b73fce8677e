/*
 * Drives the label-sheet window and the thermal window's sheet buttons through Qt Test, each case
 * on a fresh store seeded by fill. The sheet window is built on product 1 with a list holding that
 * code, shown, and then worked only through its named child widgets, so each check reads the state
 * a user would see. Alerts and print previews open modally, so helpers catch each one, record it
 * and dismiss it. This lets a click that would block return, and lets each test count what it
 * opened.
 */
#include "labels/windows/Tfrmetiquetadora.h"
#include "labels/windows/Tfrmetiquetadoragrafica.h"
#include "reports/sheets/Modetq.h"
#include "support/Alerts.h"
#include "support/LabelRows.h"
#include "support/Modal.h"
#include "support/Named.h"
#include "support/TestStore.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

using labels::Tfrmetiquetadoragrafica;
using store::Engine;
using testsupport::named;

namespace {

// Sets the store name and inserts product 1 and three sheet models in the order MANUAL, PEQUENA,
// PIMACO, all with two columns and the same width and height. newModel relies on that order: row 0
// is MANUAL and row 2 is PIMACO.
void fill(store::Database& banco)
{
    banco.exec("update sistema set fantasia=?", {"MERCADINHO"});
    testsupport::insertRow(banco, "produtos", {{"codigo", 1}, {"barra", "7891000315507"}, {"descricao", "CAFE"},
                                               {"venda", 12.5}, {"ref", "R-1"}});
    // codigo is pre-incremented, so the three models get codes 1, 2 and 3.
    int codigo = 0;
    for (const char* descricao : {"MANUAL", "PEQUENA", "PIMACO"})
        testsupport::insertRow(banco, "modetq", {{"codigo", ++codigo}, {"descricao", descricao},
                                                 {"margem_esquerda", 5}, {"margem_superior", 8},
                                                 {"qtde_colunas", 2}, {"largura", 344}, {"altura", 142}});
}

// The previews opened while `action` runs, each closed as soon as it is up.
int previewsDuring(const std::function<void()>& action)
{
    int seen = 0;
    // Fires for each QPrintPreviewDialog that becomes modal, counts it and rejects it so that its
    // blocking exec returns and action can finish.
    auto watcher = testsupport::whenModal<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog* d) {
            ++seen;
            d->reject();
        },
        10000, true);
    action();
    // Stopping the watcher before returning keeps it from catching a dialog opened by a later step
    // of the same test.
    testsupport::stop(watcher);
    return seen;
}

}  // namespace

class LabelSheetWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A new model from a chosen one: its size can be set, "MANUAL" is refused, a new name is kept.
    void newModel_data() { testsupport::addEngineRows(); }
    // Runs once for each engine row that addEngineRows adds.
    void newModel()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        fill(store.banco());
        Tfrmetiquetadoragrafica w(store.dm(), 1, {1});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* modelos = named<QListWidget>(w, "lbmodelos");
        // All three models from fill are listed, the product fields come from product 1, and focus
        // starts on the quantity.
        QCOMPARE(modelos->count(), 3);
        QCOMPARE(named<QLineEdit>(w, "descricao")->text(), QString("CAFE"));
        QVERIFY(named<QLineEdit>(w, "edtqtde")->hasFocus());

        // Choosing an existing model shows its width, but its size fields and the save button stay
        // disabled.
        modelos->setCurrentRow(2);
        QCOMPARE(named<QLineEdit>(w, "edtlargura")->text(), QString("344"));
        QVERIFY(!named<QLineEdit>(w, "edtlargura")->isEnabled());
        QVERIFY(!named<QPushButton>(w, "btsalvar")->isEnabled());

        // btcriar moves the selection to row 0 but leaves the fields editable and filled from the
        // model chosen before, so the new model starts from PIMACO.
        named<QPushButton>(w, "btcriar")->click();
        QCOMPARE(modelos->currentRow(), 0);
        for (const char* n : {"edtqtde_colunas", "edtlargura", "edtaltura", "edtdescricao"})
            QVERIFY2(named<QLineEdit>(w, n)->isEnabled(), n);
        auto* descricao = named<QLineEdit>(w, "edtdescricao");
        QCOMPARE(descricao->text(), QString("PIMACO"));
        // A new model named MANUAL is refused with an alert, the window stays open, and the store
        // still holds three models.
        descricao->setText("MANUAL");
        QCOMPARE(testsupport::alertsDuring([&] { named<QPushButton>(w, "btsalvar")->click(); }),
                 QStringList{"Mude a descrição do modelo!"});
        QVERIFY(w.isVisible());
        QCOMPARE(reports::labelModels(store.banco()).size(), 3);

        // Each conversion is checked on the saved row: 400 stays 400, the cleared height becomes
        // 0, the column count 2 carries over from PIMACO, and "-1,5" with a decimal comma reads as
        // -1.5.
        descricao->setText("NOVA");
        named<QLineEdit>(w, "edtlargura")->setText("400");
        named<QLineEdit>(w, "edtaltura")->clear();  // empty reads 0
        named<QLineEdit>(w, "edtdeslocamento_horizontal")->setText("-1,5");
        named<QPushButton>(w, "btsalvar")->click();
        // A valid save closes the window, and the new model is the last one labelModels returns.
        QVERIFY(!w.isVisible());
        const auto saved = reports::labelModels(store.banco()).last();
        QCOMPARE(saved.descricao, QString("NOVA"));
        QCOMPARE(saved.largura, 400);
        QCOMPARE(saved.altura, 0);
        QCOMPARE(saved.qtde_colunas, 2);
        QCOMPARE(saved.deslocamento_horizontal, -1.5);
    }

    // Printing needs a model; with one, the sheet is previewed (and closed here).
    void printPreviewed()
    {
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        Tfrmetiquetadoragrafica w(store.dm(), 1, {1});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With no model selected, Return in the quantity field raises an alert instead of a
        // preview.
        QCOMPARE(testsupport::alertsDuring([&] { QTest::keyClick(named<QLineEdit>(w, "edtqtde"), Qt::Key_Return); }),
                 QStringList{"Nenhum modelo de etiqueta selecionado!"});
        named<QListWidget>(w, "lbmodelos")->setCurrentRow(2);
        // Once row 2 is chosen, Return and the bttodos button each open exactly one preview.
        QCOMPARE(previewsDuring([&] { QTest::keyClick(named<QLineEdit>(w, "edtqtde"), Qt::Key_Return); }), 1);
        QCOMPARE(previewsDuring([&] { named<QPushButton>(w, "bttodos")->click(); }), 1);
    }

    // A quantity or first label typed far too large is refused with the bound, at once, and
    // no preview opens; a sane one then prints.
    void hugeCountsRefused_data()
    {
        // Each row names the field by its object name and gives the text typed into it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("quantity") << "edtqtde" << "999999999";
        // Twenty nines do not fit in an int; the window must refuse them with the same bound
        // message, not wrap around.
        QTest::newRow("quantity past an int") << "edtqtde" << "99999999999999999999";
        QTest::newRow("first label") << "edtinicio" << "999999999";
    }
    void hugeCountsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        Tfrmetiquetadoragrafica w(store.dm(), 1, {1});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        named<QListWidget>(w, "lbmodelos")->setCurrentRow(2);
        // named takes a char pointer, so the QString object name is converted with toLatin1.
        auto* edit = named<QLineEdit>(w, field.toLatin1().constData());
        edit->setText(typed);
        QStringList alerts;
        // Alerts are collected inside the preview watcher, so a preview opened by mistake is still
        // dismissed and shows up as a non-zero count.
        const int previews = previewsDuring(
            [&] { alerts = testsupport::alertsDuring([&] { QTest::keyClick(edit, Qt::Key_Return); }); });
        QCOMPARE(previews, 0);
        QCOMPARE(alerts.size(), 1);
        // Only the fixed part of the message is checked, because the rest carries the bound the
        // window works out.
        QVERIFY2(alerts.first().contains(QStringLiteral("o máximo é")), qPrintable(alerts.first()));
        // A small value typed after the refusal must print, which shows the refusal left the
        // window usable.
        edit->setText(QStringLiteral("2"));
        QCOMPARE(previewsDuring([&] { QTest::keyClick(edit, Qt::Key_Return); }), 1);
    }

    // The thermal window's two sheet buttons: its own sheet of the catalogue, and this window.
    void thermalWindowButtons()
    {
        testsupport::TestStore store(Engine::SQLite);
        fill(store.banco());
        labels::Tfrmetiquetadora w(store.dm(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // btgraficastodos previews a sheet of the catalogue itself and opens one preview.
        QCOMPARE(previewsDuring([&] { named<QPushButton>(w, "btgraficastodos")->click(); }), 1);
        bool opened = false;
        // btgraficas opens the sheet window modally; the watcher records it and rejects it so that
        // the click returns.
        auto watcher = testsupport::whenModal<Tfrmetiquetadoragrafica>([&](Tfrmetiquetadoragrafica* g) {
            opened = true;
            g->reject();
        });
        named<QPushButton>(w, "btgraficas")->click();
        testsupport::stop(watcher);
        QVERIFY(opened);
    }
};

QTEST_MAIN(LabelSheetWindowTest)
#include "test_label_sheet_window.moc"
