#include "purchases/installments/InstallmentId.h"

#include "intake/import/ImportStatements.h"
#include "store/counters/Counters.h"
#include "store/sql/Database.h"

namespace purchases {

QStringList novosidsparcela(store::Database& banco, int count)
{
    if (count < 1)
        return {};
    const int filial = banco.scalar(QStringLiteral("select filial from sistema")).toInt();
    int cr = store::proximoscr(banco, count);
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << intake::codigoParcela(filial, cr++);
    return ids;
}

}  // namespace purchases
