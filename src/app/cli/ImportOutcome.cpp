#include "app/cli/ImportOutcome.h"

#include "app/cli/Command.h"
#include "intake/registration/CadastraProduto.h"
#include "store/session/Tdm.h"

namespace cli {

int importOutcome(Context& c, store::Tdm& dm, const intake::ImportResult& result)
{
    if (!result.ok)
        return Refused;
    intake::registerItemsWhenAutomatic(dm.workspace(), result.numero);
    c.out << result.numero << "\n";
    return Success;
}

}  // namespace cli
