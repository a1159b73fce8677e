#include "store/setup/FolderSnapshot.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}
}  // namespace

FolderSnapshot::FolderSnapshot(const QString& folder)
    : folder_(QDir(folder).absolutePath()), existed_(QFileInfo(folder_).isDir()), entries_(entriesOf(folder_))
{
}

void FolderSnapshot::restore() const
{
    if (!existed_) {
        removeEntry(folder_);
        return;
    }
    for (const QString& name : entriesOf(folder_))
        if (!entries_.contains(name))
            removeEntry(QDir(folder_).filePath(name));
}

}  // namespace store
