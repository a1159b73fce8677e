#pragma once

#include "store/helpers/Decimal.h"

namespace store {
class Database;
}

namespace purchases::express {

// The totals of an express purchase as its window shows them.
struct Totais {
    store::Decimal custo;  // freight + Σ qtde × custo
    store::Decimal venda;  // Σ qtde × venda
    store::Decimal lucro;  // venda − Σ qtde × custo − freight
};

// Reads the items' sums and writes them into the header (ICMS_VlProd, and ICMS_VlNF with
// the freight) in one transaction.
Totais refreshTotals(store::Database& banco, int numero);

}  // namespace purchases::express
