#include "app/cli/Command.h"

#include "store/session/Tdm.h"
#include "purchases/association/Associa.h"

namespace {

bool number(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value > 0;
}

// The association of "F7 - Associar" with the product given instead of chosen.
int associate(cli::Context& c)
{
    int numero = 0;
    int item = 0;
    int produto = 0;
    if (c.args.size() != 3 || !number(c.args[0], numero) || !number(c.args[1], item) || !number(c.args[2], produto)) {
        c.err << "associate: use associate NUMERO ITEM PRODUTO\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    purchases::associa(dm.banco(), numero, item, produto);
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("associate"), QStringLiteral("associate NUMERO ITEM PRODUTO"),
                                     associate);

}  // namespace
