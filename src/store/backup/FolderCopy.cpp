#include "store/backup/FolderCopy.h"

#include "store/sql/StoreError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {

bool inside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

void copiaArquivo(const QString& from, const QString& to, const QString& root)
{
    const QString folder = QFileInfo(to).path();
    QDir().mkpath(folder);
    // A folder of the destination that is a link leads out of it.
    if (!inside(QFileInfo(folder).canonicalFilePath(), root))
        throw StoreError(QStringLiteral("Não foi possível copiar %1: a pasta %2 leva para fora de %3").arg(from, folder, root));
    // A link in the way is taken away, not written through.
    if ((QFileInfo::exists(to) || QFileInfo(to).isSymLink()) && !QFile::remove(to))
        throw StoreError(QStringLiteral("Não foi possível substituir %1").arg(to));
    QFile source(from);
    if (!source.copy(to))
        throw StoreError(QStringLiteral("Não foi possível copiar %1 para %2: %3").arg(from, to, source.errorString()));
}

}  // namespace

QStringList folderFiles(const QString& from, const QStringList& skip)
{
    const QDir base(from);
    QStringList files;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        const QString relative = base.relativeFilePath(entry.filePath());
        if (skip.contains(relative))
            continue;
        if (entry.isSymLink() || (!entry.isFile() && !entry.isDir()))
            throw StoreError(QStringLiteral("%1 não é um arquivo comum (é um link ou um arquivo especial): nada foi "
                                            "copiado. Só arquivos e pastas comuns são copiados; tire-o dali e tente "
                                            "de novo.")
                                 .arg(QDir::toNativeSeparators(entry.filePath())));
        if (entry.isFile())
            files << relative;
    }
    return files;
}

QStringList copyDataFolder(const QString& from, const QString& to, const QStringList& skip)
{
    const QStringList files = folderFiles(from, skip);
    if (!QDir().mkpath(to))
        throw StoreError(QStringLiteral("Não foi possível criar a pasta %1").arg(to));
    const QString root = QFileInfo(to).canonicalFilePath();
    QStringList written;
    try {
        for (const QString& relative : files) {
            const QString target = QDir(to).filePath(relative);
            copiaArquivo(QDir(from).filePath(relative), target, root);
            written << target;
        }
    } catch (const StoreError&) {
        removeFiles(written);
        throw;
    }
    return written;
}

void removeFiles(const QStringList& files)
{
    for (const QString& f : files)
        QFile::remove(f);
}

}  // namespace store
