#pragma once

#include <QString>
#include <QStringList>

namespace labels {

extern const QString msgImpressoraNaoEncontrada;
// The name every label job carries.
extern const QString nomeDocumento;

// Sends the file's bytes, exactly as they are, to the print queue `fila` as one raw job
// named "CADASTROS - Documento". Throws store::StoreError with "Impressora não encontrada"
// when the queue does not exist, and with the print system's message when the job fails.
void imprimeraw(const QString& arquivo, const QString& fila);

// The print queues of this computer, in the order the print system gives them.
QStringList impressoras();

}  // namespace labels
