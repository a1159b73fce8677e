#include "parties/registry/CamposCliente.h"

#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"

namespace parties::registry {

std::optional<QString> punctuatedDocument(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QString();
    const QString bare = store::documents::bareDocument(texto);
    if (bare.size() == 11 && store::documents::validateCpf(bare))
        return store::documents::formatacpf(bare);
    if (bare.size() == 14 && store::documents::validateCnpj(bare))
        return store::documents::formatacnpj(bare);
    return std::nullopt;
}

std::optional<QString> formattedIe(const QString& ie, const QString& cnpj, const QString& uf)
{
    if (ie.isEmpty() || store::documents::bareDocument(cnpj).size() != 14)
        return ie;
    if (uf.isEmpty())
        return std::nullopt;
    return store::documents::checkIe(ie, uf);
}

}  // namespace parties::registry
