#include "store/files/NoteFiles.h"

namespace store::files {

QString readNote(const FileAccess& acesso, const QString& pasta, const QString& arquivo)
{
    QString texto = lertexto(acesso, pasta, arquivo);
    // Every line comes back with a break after it; the last one closes the text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto;
}

bool writeNote(const FileAccess& acesso, const QString& pasta, const QString& arquivo, const QString& texto)
{
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return gravatexto(acesso, linhas, pasta, arquivo);
}

}  // namespace store::files
