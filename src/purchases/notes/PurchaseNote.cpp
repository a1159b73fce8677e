#include "purchases/notes/PurchaseNote.h"

#include "parties/services/NoteFiles.h"

namespace purchases {

QString arquivoObsCompra(int numero)
{
    return QStringLiteral("compra_obs_%1.txt").arg(numero);
}

QString lerObsCompra(const parties::services::FileAccess& acesso, int numero)
{
    return parties::services::readNote(acesso, acesso.pastadados + QStringLiteral("\\compras"), arquivoObsCompra(numero));
}

bool gravarObsCompra(const parties::services::FileAccess& acesso, int numero, const QString& texto)
{
    return parties::services::writeNote(acesso, acesso.pastadados + QStringLiteral("/compras"), arquivoObsCompra(numero),
                                        texto);
}

}  // namespace purchases
