#include "store/helpers/Margin.h"

namespace store {

Decimal marginOver(const CostSale& valores, int decimals)
{
    if (valores.custo <= Decimal())
        return {};
    return (valores.venda - valores.custo).timesRatio(100, valores.custo, decimals);
}

Decimal salePriceWithMargin(const CostMargin& valores, int decimals)
{
    return valores.custo.timesRatio(Decimal(100) + valores.margem, 100, decimals);
}

}  // namespace store
