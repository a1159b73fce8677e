#include "purchases/lookups/SituacaoCompra.h"

#include "store/sql/Database.h"

#include <QVariant>

namespace purchases {

std::optional<QString> purchaseStatus(store::Database& banco, int numero)
{
    const QVariant status = banco.scalar(QStringLiteral("select status from compra where numero=?"), {numero});
    if (!status.isValid())
        return std::nullopt;
    return status.toString();
}

}  // namespace purchases
