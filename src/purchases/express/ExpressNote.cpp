#include "purchases/express/ExpressNote.h"

#include "purchases/notes/PurchaseNote.h"

namespace purchases::express {

bool guardaObs(const store::files::FileAccess& acesso, int numero, const QString& texto)
{
    if (numero <= 0 || texto.trimmed().isEmpty())
        return false;
    return writePurchaseNote(acesso, numero, texto);
}

}  // namespace purchases::express
