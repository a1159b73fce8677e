#include "purchases/common/OperationLog.h"

#include "store/session/Tdm.h"
#include "parties/services/ServiceAccess.h"
#include "store/files/KeptFiles.h"
#include "store/helpers/SystemInfo.h"

#include <QFileInfo>

namespace purchases {

namespace {

bool gravalog(const store::Tdm& dm, const QString& relativePath, const QString& linha)
{
    using namespace parties::services;
    const FileAccess acesso = fileAccess(dm, ServiceSettings::read(dm.workingFolder()));
    return gravatexto(acesso, linha, acesso.pastadados + QStringLiteral("\\logs"), QFileInfo(relativePath).fileName());
}

}  // namespace

bool logDeletion(const store::Tdm& dm, const QString& chave, int numero)
{
    return gravalog(dm, store::kept::logApagarCompra(numero),
                    store::kept::linhaApagarCompra(chave, numero, dm.user.nomequemfez, store::nomecomputador()));
}

bool logReversal(const store::Tdm& dm, const QString& chave, int numero)
{
    return gravalog(dm, store::kept::logEstornarCompra(numero),
                    store::kept::linhaEstornarCompra(chave, numero, dm.user.nomequemfez, store::nomecomputador()));
}

}  // namespace purchases
