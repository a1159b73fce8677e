#pragma once

#include <QString>
#include <QStringList>

namespace store {

// Copies the files below `from` into `to`, keeping their folders; a file of the same name
// in `to` is replaced. Names in `skip` are left out at the top level. Returns the files
// written, so a caller can take them away again. Throws StoreError on the first file that
// cannot be copied, after removing those it wrote.
QStringList copiaPasta(const QString& from, const QString& to, const QStringList& skip = {});

// Removes the files (not their folders).
void removeArquivos(const QStringList& files);

}  // namespace store
