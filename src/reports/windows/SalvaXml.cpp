#include "reports/windows/SalvaXml.h"

#include "reports/danfe/PurchaseXml.h"
#include "store/sql/StoreError.h"
#include "ui/common/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace reports {

using ui::common::recusa;

namespace {

QString pastaInicial()
{
    // A desktop folder that does not exist would be offered as the file's name.
    for (const auto local : {QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation}) {
        const QString pasta = QStandardPaths::writableLocation(local);
        if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
            return pasta;
    }
    return QDir::currentPath();
}

}  // namespace

QString escolhearquivosalvar(QWidget* parent, const QString& sugerido)
{
    const QString atual = QDir::currentPath();
    QFileDialog dialog(parent, QStringLiteral("Salvar arquivo..."), pastaInicial(),
                       QStringLiteral("Arquivos XML (*.XML *.xml)"));
    dialog.setObjectName(QStringLiteral("escolhearquivosalvar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (!sugerido.isEmpty())
        dialog.selectFile(sugerido);
    const bool escolhido = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QDir::setCurrent(atual);
    return escolhido ? dialog.selectedFiles().constFirst() : QString();
}

void salvaxml(store::Tdm& dm, int numero, QWidget* parent, const ChooseFile& escolhe)
{
    if (numero <= 0)
        return recusa(danfe::semCompraParaSalvar, parent);
    QString destino;
    try {
        destino = danfe::withXmlExtension(escolhe(parent, danfe::suggestedName(dm, numero)));
        if (destino.isEmpty())
            return;
        const QString falha = danfe::salvaxml(dm, numero, destino);
        if (!falha.isEmpty())
            recusa(falha, parent);
    } catch (const store::StoreError& e) {
        recusa(e.message(), parent);
    }
}

}  // namespace reports
