#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// Free-text notes kept as files of the data folder (a purchase's, a product's), through the
// file relay when the data is remote. In the file each line ends with CR LF; in memory the
// text has "\n" between lines, as a memo shows it.
namespace store::files {

// Empty when there is no note.
QString readNote(const FileAccess& acesso, const QString& pasta, const QString& arquivo);
// Replaces the file with the text; false when it could not be written.
bool writeNote(const FileAccess& acesso, const QString& pasta, const QString& arquivo, const QString& texto);

}  // namespace store::files
