#include "store/files/DataFiles.h"

#include "store/files/DataPaths.h"
#include "store/files/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store::files {

using namespace store::relay;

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

bool deleteKeptCopy(const FileAccess& acesso, const QString& pasta, const QString& arquivo)
{
    const auto folder = localFolder(acesso, pasta);
    if (!folder || !validFileName(arquivo))
        return false;
    if (acesso.remoto)
        return relayDeleteKeptCopy(acesso.relay, pasta, arquivo);
    return QFile::remove(QDir(*folder).filePath(arquivo));
}

}  // namespace store::files
