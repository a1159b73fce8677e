#include "purchases/common/OperationLog.h"

#include "store/files/KeptFiles.h"
#include "store/helpers/SystemInfo.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"

#include <QFileInfo>

namespace purchases {

bool OperationLog::write(const QString& relativePath, const QString& linha) const
{
    using namespace store::files;
    using namespace store::services;
    const FileAccess acesso = fileAccess(dm_, ServiceSettings::read(dm_.workingFolder()));
    return gravatexto(acesso, linha, acesso.pastadados + QStringLiteral("\\logs"), QFileInfo(relativePath).fileName());
}

bool OperationLog::deletion(const QString& chave, int numero) const
{
    return write(store::kept::deletePurchaseLog(numero),
                 store::kept::deletePurchaseLine(chave, numero, dm_.user.nomequemfez, store::nomecomputador()));
}

bool OperationLog::reversal(const QString& chave, int numero) const
{
    return write(store::kept::reversePurchaseLog(numero),
                 store::kept::reversePurchaseLine(chave, numero, dm_.user.nomequemfez, store::nomecomputador()));
}

}  // namespace purchases
