#include "reports/engine/PdfOutput.h"

#include "store/sql/StoreError.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace reports {

void setPaper(QPagedPaintDevice& device, const Page& page)
{
    device.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Millimeter));
}

int writePdf(const Report& report, const Rows& rows, const QString& path, const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Talvora"));
        writer.setResolution(600);
        setPaper(writer, report.page);
        pages = render(report, rows, writer, progress);
    }
    if (!file.commit())
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
    return pages;
}

}  // namespace reports
