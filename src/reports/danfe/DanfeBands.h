#pragma once

#include "intake/nfe/NfeDocument.h"
#include "reports/danfe/DanfeScene.h"
#include "reports/engine/Layout.h"

// The fixed blocks of the national portrait DANFE, drawn from the invoice.
namespace reports::danfe {

// Issuer, "DANFE" with the sheet number, the key with its barcode, operation, protocol and
// registrations; on every sheet, with `situacao` across it ("SEM VALOR FISCAL", "NF-e CANCELADA")
// when there is one.
Band cabecalho(const DanfeScene& cena);
// Recipient, tax totals, transport and volumes: once, on the first sheet.
Band quadros(const DanfeScene& cena);
// The receipt stub at the first sheet's foot.
Band canhoto(const DanfeScene& cena);

}  // namespace reports::danfe
