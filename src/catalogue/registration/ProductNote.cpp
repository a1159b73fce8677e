#include "catalogue/registration/ProductNote.h"

#include "parties/services/NoteFiles.h"

namespace catalogue {

namespace {

QString folder(const parties::services::FileAccess& acesso)
{
    return acesso.pastadados + QStringLiteral("/documentos");
}

QString file(int codigo)
{
    return QStringLiteral("obsprod_%1.txt").arg(codigo);
}

}  // namespace

QString lerObsProduto(const parties::services::FileAccess& acesso, int codigo)
{
    return parties::services::readNote(acesso, folder(acesso), file(codigo));
}

bool gravarObsProduto(const parties::services::FileAccess& acesso, int codigo, const QString& texto)
{
    return parties::services::writeNote(acesso, folder(acesso), file(codigo), texto);
}

}  // namespace catalogue
