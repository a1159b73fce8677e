#pragma once

#include "store/relay/RelayClient.h"

#include <QString>

// Text files of the data folder: through the file relay when the database is reached
// remotely, straight on the file system otherwise. A folder outside the data folder, or a
// file name that is not a bare name, is refused before anything is sent or opened.
namespace store::files {

struct FileAccess {
    QString pastadados;  // the data folder as this workstation names it
    bool remoto = false;
    store::relay::RelayAddress relay;
};

// The relay answers (always true with a local database).
bool servidorativo(const FileAccess& acesso);
// `pasta` is the data folder or a folder inside it, named as callers build it:
// pastadados + "\compras".
bool pastaexiste(const FileAccess& acesso, const QString& pasta);
// Each line followed by CR LF; empty when the file cannot be read.
QString lertexto(const FileAccess& acesso, const QString& pasta, const QString& arquivo);
// Replaces the file's content with the text.
bool gravatexto(const FileAccess& acesso, const QString& texto, const QString& pasta, const QString& arquivo);
// Takes away the kept invoice copy a failed import wrote; the relay agrees only for a recent
// copy in xml/compras. False when the file is still there.
bool deleteKeptCopy(const FileAccess& acesso, const QString& pasta, const QString& arquivo);

}  // namespace store::files
