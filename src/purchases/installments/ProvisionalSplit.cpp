#include "purchases/installments/ProvisionalSplit.h"

#include "purchases/installments/PaymentPlan.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Text.h"
#include "store/sql/Database.h"

#include <QVariant>

#include <cmath>

namespace purchases {

namespace {

// The purchases' cost centre; like posting, 2 when the store has none.
int centroDeCusto(store::Database& banco)
{
    const QVariant cc = banco.scalar(QStringLiteral("select cccompra from sistema"));
    return cc.isNull() ? 2 : cc.toInt();
}

}  // namespace

QList<ParcelaProvisoria> desdobraprovisorio(store::Database& banco, int plano, const QString& prefixo,
                                            const QDate& base, double total)
{
    const auto p = plano == 0 ? std::nullopt : planopagamento(banco, plano);
    if (!p)
        return {};
    const double u = store::arredondaAbnt(total / p->parcelas, 2);
    const int cc = centroDeCusto(banco);
    QList<ParcelaProvisoria> lista;
    for (int i = 0; i < p->parcelas; ++i)
        lista.append({prefixo + QLatin1Char('-') + store::zeros(i + 1, 2),
                      base.addDays(p->partida + qint64(p->periodo) * i), u, 0, cc});
    const double soma = u * p->parcelas;
    if (std::abs(soma - total) > 0.000001)
        lista.first().valor = store::arredondaAbnt(u - (soma - total), 2);
    return lista;
}

}  // namespace purchases
