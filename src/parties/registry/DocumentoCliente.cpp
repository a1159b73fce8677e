#include "parties/registry/DocumentoCliente.h"

#include "store/documents/DocumentText.h"
#include "store/documents/DocumentValidator.h"
#include "store/sql/Database.h"

#include <QStringList>

namespace parties::registry {

QStringList documentForms(const QString& documento)
{
    // Letters count: a CNPJ may be alphanumeric.
    const QString bare = store::documents::bareDocument(documento);
    if (bare.size() == 14)
        return {store::documents::formatacnpj(bare), bare};
    if (bare.size() == 11)
        return {store::documents::formatacpf(bare), bare};
    return {};
}

std::optional<int> partyWithDocument(store::Database& banco, const QString& documento, int exceto)
{
    const QStringList formas = documentForms(documento);
    if (formas.isEmpty())
        return std::nullopt;
    const QVariant codigo = banco.scalar(
        QStringLiteral("select codigo from cliente where cnpj in (?,?) and codigo<>? order by codigo limit 1"),
        {formas.at(0), formas.at(1), exceto});
    return codigo.isValid() && !codigo.isNull() ? std::optional<int>(codigo.toInt()) : std::nullopt;
}

}  // namespace parties::registry
