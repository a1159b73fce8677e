#include "reports/windows/PurchaseReports.h"

#include "reports/purchases/Tqrconferencia.h"
#include "reports/windows/ReportOutput.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "ui/common/Messages.h"

namespace reports {

void printPurchase(store::Tdm& dm, int numero, QWidget* parent)
{
    try {
        const auto r = Tqroc(dm.banco(), numero, dm.workingFolder());
        printOrPreviewReport(r.report, r.rows, dm.path().preview, parent);
    } catch (const store::StoreError& e) {
        ui::common::beep();
        ui::common::mensagem(e.message(), ui::common::informacao, parent);
    }
}

void printReceivingSlip(store::Tdm& dm, int numero, QWidget* parent)
{
    try {
        const auto r = Tqrconferencia(dm.banco(), conferencia(dm.banco(), numero), dm.workingFolder());
        printOrPreviewReport(r.report, r.rows, dm.path().preview, parent);
    } catch (const store::StoreError& e) {
        ui::common::beep();
        ui::common::mensagem(e.message(), ui::common::informacao, parent);
    }
}

void printListing(store::Tdm& dm, const ListingFilter& filtro, QWidget* parent)
{
    try {
        const auto r = Tqrlistanf(dm.banco(), filtro, dm.workingFolder());
        printOrPreviewReport(r.report, r.rows, dm.path().preview, parent);
    } catch (const store::StoreError& e) {
        ui::common::beep();
        ui::common::mensagem(e.message(), ui::common::informacao, parent);
    }
}

}  // namespace reports
