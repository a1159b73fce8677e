#include "app/cli/CliSignIn.h"

#include "purchases/billing/Acerto.h"
#include "purchases/billing/Faturar.h"
#include "purchases/lists/PostedPurchases.h"
#include "store/helpers/SystemInfo.h"
#include "store/session/Tdm.h"

#include <algorithm>

namespace {

const QString usage = QStringLiteral("bill NUMERO … --plan PLANO [--user NOME]");

// The purchases, all posted, in the browser's order; nothing after telling which is not.
std::optional<QList<QSqlRecord>> purchasesOf(cli::Context& c, store::Database& banco, const QList<int>& numeros)
{
    const QList<QSqlRecord> rows = purchases::lists::postedPurchases(banco, numeros, store::nomecomputador());
    for (int n : numeros) {
        const bool found = std::any_of(rows.cbegin(), rows.cend(), [n](const QSqlRecord& r) {
            return r.value(QStringLiteral("numero")).toInt() == n;
        });
        if (!found) {
            c.err << QStringLiteral("Compra %1 não encontrada entre as compras baixadas.\n").arg(n);
            return std::nullopt;
        }
    }
    return rows;
}

// Bills express purchases into payables split by a payment plan, as "F2 - Finalizar" does
// for the purchases marked in the browser; prints the movement number.
int bill(cli::Context& c)
{
    const auto plano = cli::numberArgument(c.takeOption(QStringLiteral("--plan")));
    const auto answer = cli::takeAnswer(c);
    cli::Session session(c);
    QList<int> numeros;
    bool numbers = true;
    for (const QString& a : c.args) {
        const auto n = cli::numberArgument(a);
        numbers = numbers && n;
        if (n && !numeros.contains(*n))
            numeros << *n;
    }
    if (!plano || numeros.isEmpty() || !numbers) {
        c.err << "bill: use " << usage << "\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    store::Database& banco = session.dm().banco();
    const auto rows = purchasesOf(c, banco, numeros);
    if (!rows)
        return cli::Refused;
    cli::CliPrompts prompts(c.err, answer);
    if (const QString r = purchases::billing::refuseSettling(*rows); !r.isEmpty()) {
        prompts.inform(r);
        return cli::Refused;
    }
    const purchases::billing::Acerto a = purchases::billing::acerto(*rows);
    purchases::billing::Faturamento f{a.compras, store::nomecomputador(), a.data, a.fornecedor, a.obs,
                                      purchases::splitProvisionally(banco, *plano, a.documento, a.data, a.total)};
    if (f.parcelas.isEmpty()) {
        c.err << QStringLiteral("Plano de pagamento %1 não encontrado.\n").arg(*plano);
        return cli::Refused;
    }
    const auto movimento = purchases::billing::finaliza(session.dm().workspace(), prompts,
                                                        [&](int acesso) { return session.temacesso(acesso); }, f);
    if (!movimento)
        return cli::Refused;
    c.out << *movimento << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("bill"), usage, bill);

}  // namespace
