#include "purchases/notes/PurchaseNote.h"

#include "store/files/NoteFiles.h"

namespace purchases {

QString purchaseNoteFile(int numero)
{
    return QStringLiteral("compra_obs_%1.txt").arg(numero);
}

QString readPurchaseNote(const store::files::FileAccess& acesso, int numero)
{
    return store::files::readNote(acesso, acesso.pastadados + QStringLiteral("\\compras"), purchaseNoteFile(numero));
}

bool writePurchaseNote(const store::files::FileAccess& acesso, int numero, const QString& texto)
{
    return store::files::writeNote(acesso, acesso.pastadados + QStringLiteral("/compras"), purchaseNoteFile(numero),
                                        texto);
}

}  // namespace purchases
