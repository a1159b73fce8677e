#include "parties/services/MemoFiles.h"

namespace parties::services {

QString lerMemo(const FileAccess& acesso, const QString& pasta, const QString& arquivo)
{
    QString texto = lertexto(acesso, pasta, arquivo);
    // Every line comes back with a break after it; the last one closes the text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto;
}

bool gravaMemo(const FileAccess& acesso, const QString& texto, const QString& pasta, const QString& arquivo)
{
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return gravatexto(acesso, linhas, pasta, arquivo);
}

}  // namespace parties::services
