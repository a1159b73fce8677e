#include "purchases/notes/PurchaseNote.h"

namespace purchases {

QString arquivoObsCompra(int numero)
{
    return QStringLiteral("compra_obs_%1.txt").arg(numero);
}

QString lerObsCompra(const parties::services::FileAccess& acesso, int numero)
{
    QString texto = parties::services::lertexto(acesso, acesso.pastadados + QStringLiteral("\\compras"),
                                                arquivoObsCompra(numero));
    // Every line comes back with a break after it; the last one closes the text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto;
}

bool gravarObsCompra(const parties::services::FileAccess& acesso, int numero, const QString& texto)
{
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return parties::services::gravatexto(acesso, linhas, acesso.pastadados + QStringLiteral("/compras"),
                                         arquivoObsCompra(numero));
}

}  // namespace purchases
