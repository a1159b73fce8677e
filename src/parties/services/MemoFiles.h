#pragma once

#include "parties/services/DataFiles.h"

#include <QString>

// A memo's text kept as a file of the data folder: Windows line breaks in the file, "\n"
// between lines in the memo.
namespace parties::services {

// The memo's text; empty when there is no file.
QString lerMemo(const FileAccess& acesso, const QString& pasta, const QString& arquivo);
// Replaces the file with the memo's text; true when done.
bool gravaMemo(const FileAccess& acesso, const QString& texto, const QString& pasta, const QString& arquivo);

}  // namespace parties::services
