#include "intake/import/ProgramImportServices.h"

#include "store/session/Tdm.h"
#include "parties/services/DataPaths.h"
#include "parties/services/ServiceAccess.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace intake {

namespace {

// The relay carries text: an invoice in UTF-8 goes as it is, anything else as Latin-1.
QString invoiceText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace

ImportServices programImportServices(const store::Tdm& dm)
{
    const auto settings = parties::services::ServiceSettings::read(dm.workingFolder());
    ImportServices services = localImportServices(dm.pastadados());
    if (dm.isRemote()) {
        const parties::services::FileAccess acesso = parties::services::fileAccess(dm, settings);
        services.guardaCopia = [acesso](const QString& relativePath, const QByteArray& bytes) {
            const auto file = parties::services::insideFolder(acesso.pastadados, relativePath);
            if (!file)
                return false;
            const QFileInfo target(*file);
            return parties::services::gravatexto(acesso, invoiceText(bytes), target.path(), target.fileName());
        };
    }
    const parties::services::UploadTarget destino = parties::services::uploadTarget(settings);
    services.enviaArquivo = [destino](const QString& arquivo) { parties::services::enviaarquivoxml(destino, arquivo); };
    return services;
}

}  // namespace intake
