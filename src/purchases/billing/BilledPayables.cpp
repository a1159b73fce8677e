#include "purchases/billing/BilledPayables.h"

#include "purchases/billing/Acerto.h"
#include "purchases/billing/BillingScript.h"

#include <QDate>

namespace purchases::billing {

namespace {

// `texto` found as it stands inside a LIKE pattern.
QString semCuringas(QString texto)
{
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texto;
}

}  // namespace

lists::ListQuery billedInstallments()
{
    return {QStringLiteral("nro,documento as dup,vencimento as venc,valor"), QStringLiteral("cp"), {},
            QStringLiteral("vencimento,nro")};
}

store::sql::Condition billedInstallmentsCondition(const QSqlRecord& compra)
{
    // The line as the note carries it once written (noteText), without the amount.
    const QString linha = noteText(purchaseRow(compra.value(QStringLiteral("documento")).toString(),
                                               compra.value(QStringLiteral("emissao")).toDate()));
    return {QStringLiteral("descricao=? and codigo=? and obs like ? escape '\\'"),
            {descricaoFaturamento, compra.value(QStringLiteral("codigo")).toInt(),
             QLatin1Char('%') + semCuringas(linha) + QLatin1Char('%')}};
}

}  // namespace purchases::billing
