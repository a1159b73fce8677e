#pragma once

#include "intake/nfe/NfeDocument.h"

namespace intake {

// What the invoice's own file says of it: authorised by its protocol, cancelled (an event in
// the file, or a protocol answering with a cancellation), denied, with a protocol that
// authorises nothing, or with no protocol at all.
enum class InvoiceStatus { Autorizada, Cancelada, Denegada, NaoAutorizada, SemProtocolo };

InvoiceStatus invoiceStatus(const NfeDocument& nota);

}  // namespace intake
