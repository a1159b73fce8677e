#include "reports/windows/ConsultaSefaz.h"

#include "parties/queries/ConfNf.h"
#include "ui/common/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace reports {

QString nfeQueryProgram(const QString& workingFolder)
{
    const QString configurado = parties::queries::readConfNf(workingFolder).programaDownload;
    const QString programa = configurado.isEmpty() ? QStringLiteral("talvora-nfe-download") : configurado;
    const QString besideUs = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(programa);
    // Installed, both programs are in the same folder; a build run from elsewhere finds it on the PATH.
    if (QFileInfo(besideUs).isExecutable() || QDir::isAbsolutePath(programa))
        return besideUs;
    const QString onPath = QStandardPaths::findExecutable(programa);
    return onPath.isEmpty() ? besideUs : onPath;
}

bool queryNfesAtSefaz(const QString& workingFolder, QWidget* parent)
{
    const QString programa = nfeQueryProgram(workingFolder);
    if (QFileInfo(programa).isExecutable() && QProcess::startDetached(programa, {}, workingFolder))
        return true;
    ui::common::beep();
    ui::common::mensagem(QStringLiteral("Não foi possível iniciar o programa de consulta das NF-e da Sefaz: %1")
                             .arg(QDir::toNativeSeparators(programa)),
                         ui::common::informacao, parent);
    return false;
}

}  // namespace reports
