#include "purchases/windows/SupplierChoice.h"

#include "parties/windows/Tfrmbuscacli.h"
#include "purchases/windows/MainWindowServices.h"
#include "store/access/Authorization.h"

namespace purchases {

std::optional<int> escolheFornecedor(store::Tdm& dm, MainWindowServices& services, QWidget* parent)
{
    const auto ws = services.produtos.webService ? services.produtos.webService() : parties::services::WebService{};
    parties::Tfrmbuscacli busca(dm, {services.acesso, ws}, parent);
    busca.temacesso = [&services](int acesso) { return services.authorization.temacesso(acesso); };
    return busca.escolhe();
}

}  // namespace purchases
