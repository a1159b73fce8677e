#include "reports/engine/PrinterOutput.h"

#include "reports/engine/PdfOutput.h"
#include "store/sql/StoreError.h"

#include <QPrinter>

namespace reports {

int printReport(const Report& report, const Rows& rows, QPrinter& printer, const Progress& progress)
{
    printer.setFullPage(true);
    setPaper(printer, report.page);
    if (!printer.isValid())
        throw store::StoreError(QStringLiteral("Impressora não encontrada"));
    return render(report, rows, printer, progress);
}

}  // namespace reports
