/*
 * Decides what the relay does with one request text. answerRequest reads tpreq, pasta and arquivo
 * from the request. servedFolder maps pasta to a local folder and accepts it only when the nearest
 * existing folder resolves, links included, inside the data folder. The file name and any link's
 * target are then checked the same way before a read, write or delete. Every check that fails
 * returns the falha() answer set at the start, with ok false.
 */
#include "store/relay/RelayRequests.h"

#include "store/files/DataPaths.h"
#include "store/files/LocalFiles.h"
#include "store/net/Tags.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace store::relay {

using namespace store::files;
using namespace store::net;

namespace {

// The largest file RECTXT will send back: 32 MiB, checked against the size on disk before reading.
constexpr qint64 largestFile = 32 * 1024 * 1024;

// The nearest existing folder at or above `path` resolves, links and all, inside `data`.
bool staysInside(const QString& data, const QString& path)
{
    const QString root = QFileInfo(data).canonicalFilePath();
    // The data folder must exist: canonicalFilePath is empty for a missing path, and nothing can
    // then be inside it.
    if (root.isEmpty())
        return false;
    QString probe = path;
    // Walks up to the nearest existing ancestor, because a file about to be written, or its
    // folder, may not exist yet and has no canonical path. A path that is its own parent, with
    // nothing found on the way, is refused.
    while (!QFileInfo::exists(probe)) {
        const QString up = QFileInfo(probe).path();
        if (up == probe)
            return false;
        probe = up;
    }
    const QString real = QFileInfo(probe).canonicalFilePath();
    // The trailing slash keeps siblings out. With root /srv/data, /srv/data2/x starts with
    // "/srv/data" but not with "/srv/data/", so it is refused.
    return real == root || real.startsWith(root + QLatin1Char('/'));
}

// Where writing `file` ends up: links are followed when a file is written, also a link
// whose target does not exist yet.
QString writtenPath(const QString& file)
{
    QString path = file;
    // Follows at most 40 links, so a loop of links ends. Past that the result may still be a link,
    // and the caller's inside check then judges that path.
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink(); ++hops)
        path = QFileInfo(path).symLinkTarget();
    return path;
}

// A kept invoice copy as the import writes it: the key's 44 characters (letters only where
// an alphanumeric CNPJ stands, but the relay need not tell) and ".xml", in xml/compras.
bool isKeptCopy(const QString& data, const QString& folder, const QString& arquivo)
{
    static const QRegularExpression name(QStringLiteral("^[0-9A-Z]{44}\\.xml$"));
    // Empty when xml/compras does not exist, and then no file counts as a kept copy.
    const QString compras = QFileInfo(QDir(data).filePath(QStringLiteral("xml/compras"))).canonicalFilePath();
    return name.match(arquivo).hasMatch() && !compras.isEmpty()
        && QFileInfo(folder).canonicalFilePath() == compras;
}

QString okAnswer(const QString& extra = {})
{
    // `extra` goes inside resp after the status, for example the texto element of a RECTXT answer.
    return QStringLiteral("<tvx><resp><status>OK</status>") + extra + QStringLiteral("</resp></tvx>");
}

}  // namespace

std::optional<QString> servedFolder(const RelayConfig& config, const QString& pasta)
{
    const QString data = QDir(config.data).absolutePath();
    std::optional<QString> sub;
    // First tries pasta as the workstations name the data folder. Failing that, an absolute pasta
    // is tried against data and a relative one with an empty base.
    if (!config.dados.isEmpty())
        sub = subfolder(config.dados, pasta);
    if (!sub)
        sub = subfolder(isAbsolutePath(pasta) ? data : QString(), pasta);
    if (!sub)
        return std::nullopt;
    // An empty subfolder stands for the data folder itself.
    const QString folder = sub->isEmpty() ? data : QDir(data).filePath(*sub);
    // The joined folder is checked again, so a link inside data that points outside it is refused.
    if (!staysInside(data, folder))
        return std::nullopt;
    return folder;
}

RelayOutcome answerRequest(const RelayConfig& config, const QString& pedido)
{
    RelayOutcome o;
    // Starts as failure, so every early return below answers falha() with ok false.
    o.resposta = falha();
    o.tpreq = lertag(QStringLiteral("tpreq"), pedido);
    o.pasta = unescapeXml(lertag(QStringLiteral("pasta"), pedido));
    o.arquivo = unescapeXml(lertag(QStringLiteral("arquivo"), pedido));

    // ATIVO needs no folder and always succeeds.
    if (o.tpreq == QLatin1String("ATIVO")) {
        o.ok = true;
        o.resposta = okAnswer();
        return o;
    }
    if (o.tpreq != QLatin1String("PATH") && o.tpreq != QLatin1String("RECTXT") && o.tpreq != QLatin1String("ENVIO")
        && o.tpreq != QLatin1String("APAGA"))
        return o;

    // The four remaining types all need pasta to resolve inside data and name an existing
    // directory.
    const auto folder = servedFolder(config, o.pasta);
    if (!folder || !QFileInfo(*folder).isDir())
        return o;
    if (o.tpreq == QLatin1String("PATH")) {
        o.ok = true;
        o.resposta = okAnswer();
        return o;
    }

    // The name must pass validFileName before it is joined to the folder.
    if (!validFileName(o.arquivo))
        return o;
    const QString file = QDir(*folder).filePath(o.arquivo);
    const QFileInfo info(file);
    // isFile and canonicalFilePath follow links, so an existing link to a file passes only when
    // its target lies inside data.
    if (info.exists() && (!info.isFile() || !staysInside(config.data, file)))
        return o;
    // exists() is false for a link whose target is missing, so the check above misses it. Writing
    // would create that target, so the target must stay inside data too.
    if (info.isSymLink() && !staysInside(config.data, writtenPath(file)))
        return o;

    if (o.tpreq == QLatin1String("APAGA")) {
        // APAGA also needs a kept-copy name in xml/compras, a regular file that is not a link, and
        // a modification no older than keptCopyAge. A copy written 3601 seconds ago is refused.
        if (!isKeptCopy(config.data, *folder, o.arquivo) || info.isSymLink() || !info.isFile()
            || info.lastModified().secsTo(QDateTime::currentDateTime()) > keptCopyAge)
            return o;
        if (QFile::remove(file)) {
            o.ok = true;
            o.resposta = okAnswer();
        }
        return o;
    }

    if (o.tpreq == QLatin1String("RECTXT")) {
        // A missing or unreadable file, or one over 32 MiB, gets falha().
        if (!info.exists() || !info.isReadable() || info.size() > largestFile)
            return o;
        o.ok = true;
        // The text is escaped so it cannot close the texto tag early.
        o.resposta = okAnswer(QStringLiteral("<texto>") + escapeXml(readLocalText(file)) + QStringLiteral("</texto>"));
        return o;
    }

    // Only ENVIO reaches this point. The unescaped text creates the file or replaces it.
    const QString texto = unescapeXml(lertag(QStringLiteral("texto"), pedido));
    if (writeLocalText(file, texto)) {
        o.ok = true;
        o.resposta = okAnswer();
    }
    return o;
}

}  // namespace store::relay
