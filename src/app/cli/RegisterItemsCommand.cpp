/*
 * Implements register-items. It accepts one positive purchase number and refuses when no purchase
 * status is found. It then registers products for the purchase's items that have none and prints
 * the count.
 */
#include "app/cli/Command.h"

#include "store/session/Tdm.h"
#include "intake/registration/CadastraProduto.h"
#include "purchases/lookups/SituacaoCompra.h"

namespace {

// cadastraproduto for every item of the purchase that has no product; prints how many.
int registerItems(cli::Context& c)
{
    bool ok = false;
    const int numero = c.args.size() == 1 ? c.args.first().toInt(&ok) : 0;
    // Non-numeric, zero and negative numbers are all usage errors.
    if (!ok || numero <= 0) {
        c.err << "register-items: use register-items NUMERO\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    // An empty status means the purchase does not exist; any status at all lets the command go on.
    if (!purchases::purchaseStatus(dm.banco(), numero)) {
        c.err << QStringLiteral("Compra %1 não encontrada.\n").arg(numero);
        return cli::Refused;
    }
    c.out << intake::registerItemsWithoutProduct(dm.workspace(), numero) << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("register-items"), QStringLiteral("register-items NUMERO"),
                                     registerItems);

}  // namespace
