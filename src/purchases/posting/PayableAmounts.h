#pragma once

#include "purchases/posting/PostingData.h"

namespace purchases {

// Each payable takes its installment's amount in centavos, and the last one also what that
// rounding gained or lost, so that the payables add up to the installments' exact total
// in centavos (689,91 split in two: 344,96 and 344,95, never 689,92).
void evenOutLastPayable(QList<PostingInstallment>& parcelas, const store::Decimal& exactTotal);

}  // namespace purchases
