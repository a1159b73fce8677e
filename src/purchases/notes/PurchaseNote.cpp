#include "purchases/notes/PurchaseNote.h"

#include "store/files/NoteFiles.h"

namespace purchases {

QString arquivoObsCompra(int numero)
{
    return QStringLiteral("compra_obs_%1.txt").arg(numero);
}

QString lerObsCompra(const store::files::FileAccess& acesso, int numero)
{
    return store::files::readNote(acesso, acesso.pastadados + QStringLiteral("\\compras"), arquivoObsCompra(numero));
}

bool gravarObsCompra(const store::files::FileAccess& acesso, int numero, const QString& texto)
{
    return store::files::writeNote(acesso, acesso.pastadados + QStringLiteral("/compras"), arquivoObsCompra(numero),
                                        texto);
}

}  // namespace purchases
