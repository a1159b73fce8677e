#include "purchases/billing/Faturar.h"

#include "purchases/billing/Acerto.h"
#include "purchases/billing/BillingScript.h"
#include "store/Prompts.h"
#include "store/access/Access.h"
#include "store/counters/Counters.h"
#include "store/scripts/Scripts.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/SqlText.h"
#include "store/sql/Transaction.h"

#include <QDateTime>
#include <QSqlRecord>

namespace purchases::billing {

namespace {

// Why the split cannot be written, or empty.
QString recusa(const Faturamento& f)
{
    const store::Decimal soma = parcelado(f.parcelas);
    if (!(soma > store::Decimal()) || f.fornecedor == 0)
        return msgDadosMinimos;
    if (soma > f.total)
        return msgParceladoMaior;
    if (f.compras.isEmpty())
        return msgSemMarcacao;
    return {};
}

// A split short of the total goes on only when the user confirms and signs in for it.
bool confirmaParcial(store::Prompts& prompts, const Permission& assina, const Faturamento& f)
{
    return !(parcelado(f.parcelas) < f.total) ||
           (prompts.askAfterBeep(perguntaParceladoMenor) && assina(store::access::confirmarParcelas));
}

bool fornecedoresDiferentes(store::Database& banco, const QList<int>& compras)
{
    QStringList n;
    for (int c : compras)
        n << store::sql::integer(c);
    return banco.scalar(QStringLiteral("select count(distinct coalesce(codigo,0)) from compra where numero in (") +
                        n.join(QLatin1Char(',')) + QLatin1Char(')'))
               .toInt() > 1;
}

}  // namespace

store::Decimal parcelado(const QList<ProvisionalInstallment>& parcelas)
{
    store::Decimal soma;
    for (const ProvisionalInstallment& p : parcelas)
        soma += store::Decimal(p.valor);
    return soma;
}

std::optional<qint64> finaliza(const store::Workspace& ws, store::Prompts& prompts, const Permission& assina,
                               const Faturamento& f)
{
    store::Database& banco = ws.banco;
    QString r = recusa(f);
    if (r.isEmpty() && fornecedoresDiferentes(banco, f.compras))
        r = msgFornecedoresDiferentes;
    if (!r.isEmpty()) {
        prompts.inform(r);
        return std::nullopt;
    }
    if (!confirmaParcial(prompts, assina, f))
        return std::nullopt;
    // Both counters move with the payables or not at all: a refused billing hands out no number.
    store::Transaction transaction(banco);
    BillingLines b{f.compras, f.terminal, f.fornecedor, f.nome, f.data, textoObs(f.obs), f.parcelas};
    b.movimento = qint64(store::proximomovimento(banco));
    b.primeiroCr = store::proximoscr(banco, int(f.parcelas.size()));
    const QSqlRecord sistema = banco.rows(QStringLiteral("select filial,cccompra from sistema")).value(0);
    b.filial = sistema.value(QStringLiteral("filial")).toInt();
    b.cc = sistema.value(QStringLiteral("cccompra")).toInt();

    store::ScriptFile file(ws.tempFolder, store::scriptFaturamento(QDateTime::currentDateTime()));
    for (const QString& linha : billingLines(b))
        file.add(linha);
    try {
        store::executascript(banco, file, billingGuard(f.compras), int(f.compras.size()));
    } catch (const store::StateChanged&) {
        prompts.inform(msgJaFaturadas);
        return std::nullopt;
    }
    transaction.commit();
    return b.movimento;
}

}  // namespace purchases::billing
