#pragma once

#include "intake/nfe/NfeDocument.h"
#include "reports/danfe/DanfeScene.h"
#include "reports/engine/Layout.h"
#include "reports/engine/Rows.h"

// The national portrait DANFE of an invoice read with the DANFE's fields: A4, 7 mm margins,
// the stub at the first sheet's foot, no invoice-field block.
namespace reports::danfe {

struct DanfeReport {
    Report report;
    Rows rows;
};

// The access key: the invoice's own (its Id), or the protocol's when the Id gives none.
QString chaveAcesso(const intake::NfeDocument& nota);
// An invoice of the test environment, without an authorisation protocol, or whose protocol
// is another invoice's.
bool noFiscalValue(const intake::NfeDocument& nota);
// What every sheet says across it when the document is not a valid authorised invoice:
// "NF-e CANCELADA", "NF-e DENEGADA", "SEM VALOR FISCAL"; empty for a valid one.
QString situacao(const intake::NfeDocument& nota);

DanfeReport danfeReport(const DanfeScene& cena);

}  // namespace reports::danfe
