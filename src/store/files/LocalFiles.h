#pragma once

#include <QString>

// Text files of the data folder as the file relay and a local session both handle them.
namespace store::files {

// The file's lines, each followed by CR LF (a last line without a break gets one);
// empty when the file cannot be read.
QString readLocalText(const QString& arquivo);

// The text as the whole content of the file, in the system's 8-bit encoding, no line
// break added. The folder must exist.
bool writeLocalText(const QString& arquivo, const QString& texto);

// Lines broken at CR LF, CR or LF, each written back followed by CR LF.
QString crlfLines(const QString& texto);

}  // namespace store::files
