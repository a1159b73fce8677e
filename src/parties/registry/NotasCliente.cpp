#include "parties/registry/NotasCliente.h"

#include "store/files/KeptFiles.h"
#include "store/files/NoteFiles.h"

namespace parties::registry {

namespace {

struct Lugar {
    QString pasta;
    QString arquivo;
};

Lugar lugar(const store::files::FileAccess& acesso, int codigo)
{
    const QString relativo = store::kept::obsCliente(codigo);
    const qsizetype barra = relativo.lastIndexOf(QLatin1Char('/'));
    return {acesso.pastadados + QLatin1Char('\\') + relativo.left(barra), relativo.mid(barra + 1)};
}

}  // namespace

QString readPartyNote(const store::files::FileAccess& acesso, int codigo)
{
    const Lugar l = lugar(acesso, codigo);
    return store::files::readNote(acesso, l.pasta, l.arquivo);
}

bool writePartyNote(const store::files::FileAccess& acesso, int codigo, const QString& texto)
{
    const Lugar l = lugar(acesso, codigo);
    return store::files::writeNote(acesso, l.pasta, l.arquivo, texto);
}

}  // namespace parties::registry
