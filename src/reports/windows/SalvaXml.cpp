#include "reports/windows/SalvaXml.h"

#include "reports/danfe/XmlCompra.h"
#include "store/sql/StoreError.h"
#include "ui/common/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace reports {

using ui::common::recusa;

QString escolhearquivosalvar(QWidget* parent, const QString& sugerido)
{
    const QString atual = QDir::currentPath();
    const QString inicio = sugerido.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : sugerido;
    QFileDialog dialog(parent, QStringLiteral("Salvar arquivo..."), inicio, QStringLiteral("Arquivos XML (*.XML *.xml)"));
    dialog.setObjectName(QStringLiteral("escolhearquivosalvar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const bool escolhido = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QDir::setCurrent(atual);
    return escolhido ? dialog.selectedFiles().constFirst() : QString();
}

void salvaxml(store::Tdm& dm, int numero, QWidget* parent, const EscolheArquivo& escolhe)
{
    if (numero <= 0)
        return recusa(danfe::semCompraParaSalvar, parent);
    const QString destino = escolhe(parent, {});
    if (destino.isEmpty())
        return;
    try {
        const QString falha = danfe::salvaxml(dm, numero, destino);
        if (!falha.isEmpty())
            recusa(falha, parent);
    } catch (const store::StoreError& e) {
        recusa(e.message(), parent);
    }
}

}  // namespace reports
