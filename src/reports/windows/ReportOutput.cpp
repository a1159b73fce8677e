#include "reports/windows/ReportOutput.h"

#include "reports/engine/PrinterOutput.h"
#include "ui/common/Placement.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace reports {

namespace {

// Draws with a progress bar that shows only when the drawing takes more than a moment.
void drawWithProgress(const Report& report, const Rows& rows, QPrinter& printer, QWidget* parent)
{
    QProgressDialog progress(QStringLiteral("Gerando o relatório..."), QString(), 0, 1, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    printReport(report, rows, printer, [&progress](int page, int pages) {
        progress.setMaximum(pages);
        progress.setValue(page);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

}  // namespace

void previewReport(const Report& report, const Rows& rows, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("previsualizacao"));
    dialog.setWindowTitle(QStringLiteral("Visualizar impressão"));
    ui::common::fillScreen(&dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { drawWithProgress(report, rows, *p, &dialog); });
    dialog.exec();
}

void printOrPreviewReport(const Report& report, const Rows& rows, bool previsualizar, QWidget* parent)
{
    if (previsualizar) {
        previewReport(report, rows, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    drawWithProgress(report, rows, printer, parent);
}

}  // namespace reports
