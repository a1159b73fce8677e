#include "purchases/billing/Faturar.h"

#include "purchases/billing/Acerto.h"
#include "purchases/billing/BillingScript.h"
#include "store/Prompts.h"
#include "store/access/Access.h"
#include "store/counters/Counters.h"
#include "store/lookups/Lookups.h"
#include "store/scripts/Scripts.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "store/sql/Transaction.h"

#include <QDateTime>
#include <QSqlRecord>

namespace purchases::billing {

namespace {

// The marked purchases as the store holds them.
struct Marcadas {
    int pendentes = 0;  // still posted, express and unbilled
    int fornecedores = 0;
    int fornecedor = 0;  // theirs, 0 when they have none
    store::Decimal total;
};

Marcadas marcadas(store::Database& banco, const QList<int>& compras)
{
    QStringList marcas;
    QVariantList numeros;
    for (int c : compras) {
        marcas << QStringLiteral("?");
        numeros << c;
    }
    const QSqlRecord r =
        banco
            .rows(QStringLiteral("select sum(case when status='B' and tipo=1 and lctofinanceiro is not true then 1 "
                                 "else 0 end) as pendentes,count(distinct coalesce(codigo,0)) as fornecedores,"
                                 "max(coalesce(codigo,0)) as fornecedor,sum(ICMS_VlNF) as total from compra "
                                 "where numero in (") +
                      marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                  numeros)
            .value(0);
    return {r.value(QStringLiteral("pendentes")).toInt(), r.value(QStringLiteral("fornecedores")).toInt(),
            r.value(QStringLiteral("fornecedor")).toInt(), store::Decimal::fromSql(r.value(QStringLiteral("total")))};
}

// Why the split cannot be written, or empty. The supplier and the total are the purchases':
// a supplier typed in the window, or a total retyped there, bills nothing.
QString recusa(store::Database& banco, const Faturamento& f, const Marcadas& m)
{
    const store::Decimal soma = parcelado(f.parcelas);
    if (!(soma > store::Decimal()) || f.fornecedor == 0)
        return msgDadosMinimos;
    if (f.compras.isEmpty())
        return msgSemMarcacao;
    if (m.pendentes != int(f.compras.size()))
        return msgJaFaturadas;
    if (m.fornecedores > 1)
        return msgFornecedoresDiferentes;
    // Purchases without a supplier take the one chosen here, as long as it is a party.
    if (m.fornecedor ? f.fornecedor != m.fornecedor
                     : !banco.exists(QStringLiteral("select 1 from cliente where codigo=?"), {f.fornecedor}))
        return msgOutroFornecedor;
    if (soma > m.total)
        return msgParceladoMaior;
    return {};
}

// A split short of the total goes on only when the user confirms and signs in for it.
bool confirmaParcial(store::Prompts& prompts, const Permission& assina, const Faturamento& f, const Marcadas& m)
{
    return !(parcelado(f.parcelas) < m.total) ||
           (prompts.askAfterBeep(perguntaParceladoMenor) && assina(store::access::confirmarParcelas));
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
    const Marcadas m = f.compras.isEmpty() ? Marcadas{} : marcadas(banco, f.compras);
    if (const QString r = recusa(banco, f, m); !r.isEmpty()) {
        prompts.inform(r);
        return std::nullopt;
    }
    if (!confirmaParcial(prompts, assina, f, m))
        return std::nullopt;
    // Both counters move with the payables or not at all: a refused billing hands out no number.
    store::Transaction transaction(banco);
    BillingLines b{f.compras, f.terminal, f.fornecedor, store::nomecliente(banco, f.fornecedor), f.data,
                   noteText(f.obs), f.parcelas};
    b.movimento = qint64(store::proximomovimento(banco));
    b.primeiroCr = store::proximoscr(banco, int(f.parcelas.size()));
    const QSqlRecord sistema = banco.rows(QStringLiteral("select filial,cccompra from sistema")).value(0);
    b.filial = sistema.value(QStringLiteral("filial")).toInt();
    b.cc = sistema.value(QStringLiteral("cccompra")).toInt();

    store::ScriptFile file(ws.tempFolder, store::billingScript(QDateTime::currentDateTime()));
    for (const store::sql::Statement& linha : billingLines(b))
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
