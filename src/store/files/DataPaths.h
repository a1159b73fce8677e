#pragma once

#include <QString>

#include <optional>

// Folder and file names that come from callers, from data or from the network are only
// ever used below the data folder.
namespace store::files {

// True for "/x", "\x", "\\server\x" and "c:\x" alike, whatever the platform.
bool isAbsolutePath(const QString& caminho);

// Where `pasta` lies below `pastadados`, as a relative path with "/" separators (empty for
// the data folder itself). Both are read with "\" or "/" and with "." and ".." resolved
// as text; nothing when `pasta` is not the data folder or inside it.
std::optional<QString> subfolder(const QString& pastadados, const QString& pasta);

// A bare file name: not empty, no separator or drive, not "." or "..".
bool validFileName(const QString& arquivo);

// `nome`, a relative path read with "\" or "/", joined to `pasta` when it stays inside it;
// nothing for an empty or absolute name, a drive, a climb out with "..", or a part that is
// not a valid file name.
std::optional<QString> insideFolder(const QString& pasta, const QString& nome);

}  // namespace store::files
