#pragma once

#include "store/sql/StoreError.h"

#include <QString>
#include <QStringList>

namespace labels {

extern const QString msgImpressoraNaoEncontrada;

// "Impressora não encontrada", naming the queue that was asked for; windows and the
// command line add how to choose one.
class PrinterNotFound : public store::StoreError {
public:
    explicit PrinterNotFound(const QString& fila);
};
// The name every label job carries.
extern const QString nomeDocumento;

// Sends the file's bytes, exactly as they are, to the print queue `fila` as one raw job
// named "CADASTROS - Documento". Throws PrinterNotFound when the queue does
// not exist, and with the print system's message when the job fails.
void imprimeraw(const QString& arquivo, const QString& fila);

// The print queues of this computer, in the order the print system gives them.
QStringList impressoras();

}  // namespace labels
