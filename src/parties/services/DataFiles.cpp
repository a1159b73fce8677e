#include "parties/services/DataFiles.h"

#include "parties/services/DataPaths.h"
#include "parties/services/LocalFiles.h"

#include <QDir>
#include <QFileInfo>

namespace parties::services {

namespace {
std::optional<QString> localFolder(const FileAccess& acesso, const QString& pasta)
{
    const auto sub = subfolder(acesso.pastadados, pasta);
    if (!sub)
        return std::nullopt;
    return sub->isEmpty() ? acesso.pastadados : QDir(acesso.pastadados).filePath(*sub);
}
}  // namespace

bool servidorativo(const FileAccess& acesso)
{
    return !acesso.remoto || relayAlive(acesso.relay);
}

bool pastaexiste(const FileAccess& acesso, const QString& pasta)
{
    const auto folder = localFolder(acesso, pasta);
    if (!folder)
        return false;
    if (acesso.remoto)
        return relayFolderExists(acesso.relay, pasta);
    return QFileInfo(*folder).isDir();
}

QString lertexto(const FileAccess& acesso, const QString& pasta, const QString& arquivo)
{
    const auto folder = localFolder(acesso, pasta);
    if (!folder || !validFileName(arquivo))
        return {};
    if (acesso.remoto)
        return relayReadText(acesso.relay, pasta, arquivo);
    return readLocalText(QDir(*folder).filePath(arquivo));
}

bool gravatexto(const FileAccess& acesso, const QString& texto, const QString& pasta, const QString& arquivo)
{
    const auto folder = localFolder(acesso, pasta);
    if (!folder || !validFileName(arquivo))
        return false;
    if (acesso.remoto)
        return relayWriteText(acesso.relay, texto, pasta, arquivo);
    if (!QFileInfo(*folder).isDir())
        return false;
    return writeLocalText(QDir(*folder).filePath(arquivo), texto);
}

}  // namespace parties::services
