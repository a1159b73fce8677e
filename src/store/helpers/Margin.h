#pragma once

#include "store/helpers/Decimal.h"

// A price and the margin it carries over its cost, in percent of the cost. The arguments are
// named at every call: store::marginOver({.custo = c, .venda = v}).
namespace store {

struct CostSale {
    Decimal custo;
    Decimal venda;
};

struct CostMargin {
    Decimal custo;
    Decimal margem;
};

// (venda − custo) / custo × 100, rounded once to `decimals`; 0 without a cost above zero.
Decimal marginOver(const CostSale& valores, int decimals = Decimal::places);

// custo × (100 + margem) / 100, rounded once to `decimals`.
Decimal salePriceWithMargin(const CostMargin& valores, int decimals = Decimal::places);

}  // namespace store
