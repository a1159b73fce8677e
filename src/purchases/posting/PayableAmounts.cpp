#include "purchases/posting/PayableAmounts.h"

namespace purchases {

void evenOutLastPayable(QList<PostingInstallment>& parcelas, const store::Decimal& exactTotal)
{
    if (parcelas.isEmpty())
        return;
    store::Decimal written;
    for (const PostingInstallment& p : parcelas)
        written += p.valor;
    parcelas.last().valor += exactTotal.rounded(2) - written;
}

}  // namespace purchases
