/*
 * Checks that, with the preview setting on, printing one purchase and printing a listing each open
 * a print preview dialog, and that asking for a purchase number missing from the store shows a
 * single alert instead. The test runs once per store engine. It turns the preview flag on in the
 * local path table, reloads it, and counts the preview dialogs that a modal watcher rejects.
 */
#include "reports/windows/PurchaseReports.h"
#include "support/Alerts.h"
#include "support/LabelRows.h"
#include "support/TestStore.h"

#include <QPrintPreviewDialog>
#include <QTest>

using store::Engine;

class PurchaseReportWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // With the preview on, the sheet and the list open in the preview (closed here); a
    // purchase that is not there is the notice.
    void previewed_data() { testsupport::addEngineRows(); }
    void previewed()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore store(engine);
        testsupport::insertRow(store.banco(), "compra", {{"numero", 1}, {"documento", "NF1"}, {"status", "B"},
                                                         {"data", QDate(2026, 5, 3)}, {"ICMS_VlNF", 10}});
        // The flag is only written to the table here; it takes effect once reloadPath reads it
        // back, which the next check confirms.
        store.dm().dblocal().exec("update path set preview=?", {true});
        store.dm().reloadPath();
        QVERIFY(store.dm().path().preview);
        int previews = 0;
        // Each dialog is rejected as soon as it appears, so the print call returns. The watcher is
        // stopped before counting, and 2 means one preview per print call.
        auto watcher = testsupport::whenModal<QPrintPreviewDialog>(
            [&](QPrintPreviewDialog* d) {
                ++previews;
                d->reject();
            },
            10000, true);
        reports::printPurchase(store.dm(), 1, nullptr);
        reports::printListing(store.dm(),
                                 {QDate(2026, 5, 1), QDate(2026, 5, 31), {QStringLiteral("compra.status='B'"), {}},
                                  QStringLiteral("compra.numero")},
                                 nullptr);
        testsupport::stop(watcher);
        QCOMPARE(previews, 2);
        // Only purchase 1 was inserted, so number 9 gives the notice and no preview.
        QCOMPARE(testsupport::alertsDuring([&] { reports::printPurchase(store.dm(), 9, nullptr); }),
                 QStringList{"Não há documento de compra p/imprimir !"});
    }
};

QTEST_MAIN(PurchaseReportWindowsTest)
#include "test_purchase_report_windows.moc"
