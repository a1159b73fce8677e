#include "purchases/installments/ProvisionalSplit.h"

#include "purchases/installments/PaymentPlan.h"
#include "store/helpers/Decimal.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"

#include <QVariant>

namespace purchases {

namespace {

// The purchases' cost centre; like posting, 2 when the store has none.
int centroDeCusto(store::Database& banco)
{
    const QVariant cc = banco.scalar(QStringLiteral("select cccompra from sistema"));
    return cc.isNull() ? 2 : cc.toInt();
}

}  // namespace

QList<ProvisionalInstallment> splitProvisionally(store::Database& banco, int plano, const QString& prefixo,
                                            const QDate& base, const store::Decimal& total)
{
    const auto p = plano == 0 ? std::nullopt : paymentPlan(banco, plano);
    if (!p)
        return {};
    const store::Decimal u = total.dividedBy(p->parcelas, 2);
    const int cc = centroDeCusto(banco);
    QList<ProvisionalInstallment> lista;
    for (int i = 0; i < p->parcelas; ++i)
        lista.append({prefixo + QLatin1Char('-') + store::zeros(i + 1, 2),
                      base.addDays(p->partida + qint64(p->periodo) * i), u.toDouble(), 0, cc});
    if (const store::Decimal soma = u * p->parcelas; soma != total)
        lista.first().valor = (u - (soma - total)).rounded(2).toDouble();
    return lista;
}

}  // namespace purchases
