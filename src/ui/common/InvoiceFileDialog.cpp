#include "ui/common/InvoiceFileDialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace ui::common {

QString InvoiceFileDialog::choose(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, QStringLiteral("Abrir"), folder, QStringLiteral("NF-e (*.xml *.XML)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    // Invoices are named by their 44-digit access key.
    const int nome = dialog.fontMetrics().horizontalAdvance(QString(48, QLatin1Char('0')) + QStringLiteral(".xml"));
    for (QTreeView* lista : dialog.findChildren<QTreeView*>())
        lista->header()->resizeSection(0, nome);
    dialog.resize(std::max(dialog.width(), nome + 420), std::max(dialog.height(), 480));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace ui::common
