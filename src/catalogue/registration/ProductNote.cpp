#include "catalogue/registration/ProductNote.h"

#include "store/files/NoteFiles.h"

namespace catalogue {

namespace {

QString folder(const store::files::FileAccess& acesso)
{
    return acesso.pastadados + QStringLiteral("/documentos");
}

QString file(int codigo)
{
    return QStringLiteral("obsprod_%1.txt").arg(codigo);
}

}  // namespace

QString readProductNote(const store::files::FileAccess& acesso, int codigo)
{
    return store::files::readNote(acesso, folder(acesso), file(codigo));
}

bool writeProductNote(const store::files::FileAccess& acesso, int codigo, const QString& texto)
{
    return store::files::writeNote(acesso, folder(acesso), file(codigo), texto);
}

}  // namespace catalogue
