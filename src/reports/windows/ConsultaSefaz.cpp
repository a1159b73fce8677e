#include "reports/windows/ConsultaSefaz.h"

#include "parties/queries/ConfNf.h"
#include "ui/common/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace reports {

QString programaConsultaNfe(const QString& workingFolder)
{
    const QString configurado = parties::queries::lerConfNf(workingFolder).programaDownload;
    const QString programa = configurado.isEmpty() ? QStringLiteral("talvora-nfe-download") : configurado;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(programa);
}

bool consultaNfesSefaz(const QString& workingFolder, QWidget* parent)
{
    const QString programa = programaConsultaNfe(workingFolder);
    if (QFileInfo(programa).isExecutable() && QProcess::startDetached(programa, {}, workingFolder))
        return true;
    ui::common::beep();
    ui::common::mensagem(QStringLiteral("Não foi possível iniciar o programa de consulta das NF-e da Sefaz: %1")
                             .arg(QDir::toNativeSeparators(programa)),
                         ui::common::informacao, parent);
    return false;
}

}  // namespace reports
