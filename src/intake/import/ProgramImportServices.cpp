#include "intake/import/ProgramImportServices.h"

#include "store/files/DataFiles.h"
#include "store/files/DataPaths.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"

#include <QFile>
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
    const auto settings = store::services::ServiceSettings::read(dm.workingFolder());
    ImportServices services = localImportServices(dm.pastadados());
    if (dm.isRemote()) {
        const store::files::FileAccess acesso = store::services::fileAccess(dm, settings);
        services.guardaCopia = [acesso](const QString& relativePath, const QByteArray& bytes) {
            const auto file = store::files::insideFolder(acesso.pastadados, relativePath);
            if (!file)
                return false;
            const QFileInfo target(*file);
            return store::files::gravatexto(acesso, invoiceText(bytes), target.path(), target.fileName());
        };
        // A kept invoice is never empty: an empty answer is a missing file.
        services.copiaExiste = [acesso](const QString& relativePath) {
            const auto file = store::files::insideFolder(acesso.pastadados, relativePath);
            if (!file)
                return true;
            const QFileInfo target(*file);
            return !store::files::lertexto(acesso, target.path(), target.fileName()).isEmpty();
        };
        services.apagaCopia = [acesso](const QString& relativePath) {
            const auto file = store::files::insideFolder(acesso.pastadados, relativePath);
            if (!file)
                return false;
            const QFileInfo target(*file);
            return store::files::deleteKeptCopy(acesso, target.path(), target.fileName());
        };
    }
    const store::services::UploadTarget destino = store::services::uploadTarget(settings);
    services.enviaArquivo = [destino](const QString& arquivo) { store::services::enviaarquivoxml(destino, arquivo); };
    return services;
}

QByteArray readKeptCopy(const store::Tdm& dm, const QString& relativePath)
{
    if (!dm.isRemote()) {
        const auto file = store::files::insideFolder(dm.pastadados(), relativePath);
        QFile f(file.value_or(QString()));
        return file && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The relay carries text; the invoice went to it as UTF-8.
    const store::files::FileAccess acesso =
        store::services::fileAccess(dm, store::services::ServiceSettings::read(dm.workingFolder()));
    const auto file = store::files::insideFolder(acesso.pastadados, relativePath);
    if (!file)
        return {};
    const QFileInfo target(*file);
    return store::files::lertexto(acesso, target.path(), target.fileName()).toUtf8();
}

}  // namespace intake
