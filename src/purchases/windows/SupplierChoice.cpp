/*
 * Opens the supplier search as a modal and returns its choice; the search object exists only
 * during this call.
 */
#include "purchases/windows/SupplierChoice.h"

#include "parties/windows/Tfrmbuscacli.h"
#include "purchases/windows/MainWindowServices.h"
#include "store/access/Authorization.h"

namespace purchases {

std::optional<int> chooseSupplier(store::Tdm& dm, const MainWindowServices& services, QWidget* parent, int atual)
{
    // The parties' services start from the access services and are replaced whole when the
    // fornecedores hook is set.
    parties::registry::PartyServices partes{services.acesso};
    if (services.fornecedores)
        partes = services.fornecedores();
    parties::Tfrmbuscacli busca(dm, partes, parent);
    busca.codigo_cliente_selecionado = atual;
    // The lambda holds `services` by reference, which is safe only because busca lives no longer
    // than this call.
    busca.temacesso = [&services](int acesso) { return services.authorization.temacesso(acesso); };
    return busca.escolhe();
}

}  // namespace purchases
