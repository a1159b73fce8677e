#include "intake/nfe/InvoiceStatus.h"

#include <QStringList>

namespace intake {

InvoiceStatus invoiceStatus(const NfeDocument& nota)
{
    // 150: authorised out of time; cancellations answered in the protocol's place (older
    // files); denials of the issuer's or the recipient's irregular standing.
    static const QStringList autorizado{QStringLiteral("100"), QStringLiteral("150")};
    static const QStringList cancelado{QStringLiteral("101"), QStringLiteral("151"), QStringLiteral("135"),
                                       QStringLiteral("155")};
    static const QStringList denegado{QStringLiteral("110"), QStringLiteral("205"), QStringLiteral("301"),
                                      QStringLiteral("302"), QStringLiteral("303")};
    if (nota.cancelada || cancelado.contains(nota.cStatProtocolo))
        return InvoiceStatus::Cancelada;
    if (denegado.contains(nota.cStatProtocolo))
        return InvoiceStatus::Denegada;
    if (nota.chNFe.isEmpty())
        return InvoiceStatus::SemProtocolo;
    if (!nota.cStatProtocolo.isEmpty() && !autorizado.contains(nota.cStatProtocolo))
        return InvoiceStatus::NaoAutorizada;
    return InvoiceStatus::Autorizada;
}

}  // namespace intake
