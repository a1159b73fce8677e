#include "purchases/installments/PaymentPlan.h"

#include "store/sql/Database.h"

#include <QSqlQuery>

namespace purchases {

std::optional<PaymentPlan> paymentPlan(store::Database& banco, int codigo)
{
    QSqlQuery q =
        banco.exec(QStringLiteral("select codigo,descricao,parcelas,periodo,partida from desdobra where codigo=?"), {codigo});
    if (!banco.next(q))
        return std::nullopt;
    PaymentPlan p;
    p.codigo = q.value(0).toInt();
    p.descricao = q.value(1).toString();
    p.parcelas = q.value(2).isNull() || q.value(2).toInt() < 1 ? 1 : q.value(2).toInt();
    p.periodo = q.value(3).toInt();
    p.partida = q.value(4).toInt();
    return p;
}

}  // namespace purchases
