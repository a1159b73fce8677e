#include "reports/danfe/Imprimedanfe.h"

#include "intake/nfe/NfeReader.h"
#include "parties/queries/Configuranfe.h"
#include "reports/danfe/PurchaseXml.h"
#include "store/session/Tdm.h"

namespace reports::danfe {

Danfe danfeDoXml(const QByteArray& xml, const QString& email)
{
    const intake::NfeReadResult read = intake::readNfe(xml, {.danfe = true});
    switch (read.status) {
    case intake::NfeReadResult::Status::Ok: return {danfeScene(read.document, email), {}};
    case intake::NfeReadResult::Status::Invalid: return {std::nullopt, read.error};
    case intake::NfeReadResult::Status::Unreadable:
    case intake::NfeReadResult::Status::NoInvoice: break;
    }
    return {std::nullopt, semXml};
}

Danfe purchaseDanfe(store::Tdm& dm, int numero)
{
    const PurchaseXml xml = purchaseXml(dm, numero);
    if (!xml.compra)
        return {std::nullopt, semDocumento};
    parties::queries::NfeSettings configuracao;
    parties::queries::configuranfe(dm.banco(), dm.workingFolder(), configuracao);
    return danfeDoXml(xml.conteudo, configuracao.email);
}

}  // namespace reports::danfe
