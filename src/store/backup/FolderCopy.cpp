#include "store/backup/FolderCopy.h"

#include "store/sql/StoreError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {

void copiaArquivo(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    if (QFileInfo::exists(to) && !QFile::remove(to))
        throw StoreError(QStringLiteral("Não foi possível substituir %1").arg(to));
    QFile source(from);
    if (!source.copy(to))
        throw StoreError(QStringLiteral("Não foi possível copiar %1 para %2: %3").arg(from, to, source.errorString()));
}

}  // namespace

QStringList copiaPasta(const QString& from, const QString& to, const QStringList& skip)
{
    const QDir base(from);
    QStringList written;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    try {
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = base.relativeFilePath(file);
            if (skip.contains(relative))
                continue;
            const QString target = QDir(to).filePath(relative);
            copiaArquivo(file, target);
            written << target;
        }
    } catch (const StoreError&) {
        removeArquivos(written);
        throw;
    }
    return written;
}

void removeArquivos(const QStringList& files)
{
    for (const QString& f : files)
        QFile::remove(f);
}

}  // namespace store
