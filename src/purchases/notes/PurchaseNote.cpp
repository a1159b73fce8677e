#include "purchases/notes/PurchaseNote.h"

#include "parties/services/MemoFiles.h"

namespace purchases {

QString arquivoObsCompra(int numero)
{
    return QStringLiteral("compra_obs_%1.txt").arg(numero);
}

QString lerObsCompra(const parties::services::FileAccess& acesso, int numero)
{
    return parties::services::lerMemo(acesso, acesso.pastadados + QStringLiteral("\\compras"), arquivoObsCompra(numero));
}

bool gravarObsCompra(const parties::services::FileAccess& acesso, int numero, const QString& texto)
{
    return parties::services::gravaMemo(acesso, texto, acesso.pastadados + QStringLiteral("/compras"),
                                        arquivoObsCompra(numero));
}

}  // namespace purchases
