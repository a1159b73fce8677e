#include "purchases/installments/Desdobrar.h"

#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "purchases/common/ShownValue.h"
#include "purchases/installments/InstallmentId.h"
#include "purchases/installments/PaymentPlan.h"
#include "store/scripts/Scripts.h"
#include "store/sql/Assignments.h"

#include <QSqlQuery>

namespace purchases {

namespace {

struct Total {
    store::Decimal valor;
    QDate emissao;
    QString documento;
};

std::optional<Total> totalDaCompra(store::Database& banco, int numero)
{
    QSqlQuery q = banco.exec(QStringLiteral("select ICMS_VlNF,emissao,documento from compra where numero=?"), {numero});
    if (!banco.next(q))
        return std::nullopt;
    return Total{displayedValue(QStringLiteral("compra"), QStringLiteral("ICMS_VlNF"), q.value(0)), q.value(1).toDate(),
                 q.value(2).toString()};
}

}  // namespace

store::sql::Statement installmentLine(int numero, const QString& dup, const QString& id, const QDate& venc,
                        const store::Decimal& valor)
{
    return store::sql::Insert(QStringLiteral("compra2"), store::sql::Insert::Spacing::TightValues)
        .integer(QStringLiteral("numero"), numero)
        .text(QStringLiteral("dup"), dup)
        .text(QStringLiteral("id"), id)
        .date(QStringLiteral("venc"), venc)
        .number(QStringLiteral("valor"), valor)
        .flag(QStringLiteral("pgto"), false)
        .statement();
}

bool desdobrar(const store::Workspace& ws, int numero, int plano)
{
    const auto p = paymentPlan(ws.banco, plano);
    const auto total = totalDaCompra(ws.banco, numero);
    if (!p || !total)
        return false;
    const QStringList ids = newInstallmentIds(ws.banco, p->parcelas);
    store::ScriptFile file(ws.tempFolder, store::postingScript(numero));
    file.add({QStringLiteral("delete from compra2 where numero=?;"), {numero}});
    // Every installment gets T/n with five decimals: no remainder is moved anywhere.
    for (int k = 1; k <= p->parcelas; ++k)
        file.add(installmentLine(numero, total->documento + QLatin1Char('/') + QString::number(k), ids.at(k - 1),
                               total->emissao.addDays(p->partida + qint64(p->periodo) * (k - 1)),
                               total->valor / p->parcelas));
    store::executascript(ws.banco, file);
    return true;
}

}  // namespace purchases
