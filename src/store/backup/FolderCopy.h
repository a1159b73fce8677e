#pragma once

#include <QString>
#include <QStringList>

namespace store {

// The files below `from`, relative to it, leaving out the names in `skip` at the top level.
// Only plain files and folders: a link (to a file or a folder) or a special file is refused
// (StoreError naming it), so nothing is ever read through a link.
QStringList folderFiles(const QString& from, const QStringList& skip = {});

// Copies the files below `from` into `to`, keeping their folders; a file of the same name
// in `to` is replaced, never written through a link. Names in `skip` are left out at the
// top level. Checks every file first (folderFiles): a refused folder copies nothing.
// Returns the files written, so a caller can take them away again. Throws StoreError on
// the first file that cannot be copied, after removing those it wrote.
QStringList copyDataFolder(const QString& from, const QString& to, const QStringList& skip = {});

// Removes the files (not their folders).
void removeFiles(const QStringList& files);

}  // namespace store
