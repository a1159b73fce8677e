#pragma once

#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace purchases {

// A payment plan of `desdobra`, its empty numbers read as the plan means them.
struct PaymentPlan {
    int codigo = 0;
    QString descricao;
    int parcelas = 1;  // null (and 0, which could not divide the total) count as 1
    int periodo = 0;   // days between due dates
    int partida = 0;   // days from the base date to the first due date
};

std::optional<PaymentPlan> paymentPlan(store::Database& banco, int codigo);

}  // namespace purchases
