#include "purchases/installments/InstallmentId.h"

#include "store/counters/Counters.h"
#include "store/helpers/InternalCodes.h"
#include "store/sql/Database.h"

namespace purchases {

QStringList newInstallmentIds(store::Database& banco, int count)
{
    if (count < 1)
        return {};
    const int filial = banco.scalar(QStringLiteral("select filial from sistema")).toInt();
    int cr = store::proximoscr(banco, count);
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << store::installmentCode(filial, cr++);
    return ids;
}

}  // namespace purchases
