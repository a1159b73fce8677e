#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace store {
class Database;
}

namespace purchases {

// A row of the provisional installment list the payables window fills and saves.
struct ProvisionalInstallment {
    QString dup;
    QDate venc;
    double valor = 0;
    int conta = 0;
    int cc = 0;
};

// `total` split by plan `plano` into two-decimal amounts, the first absorbing what the
// rounding leaves over; titles prefix + "-01", "-02", … Empty when there is no such plan.
QList<ProvisionalInstallment> splitProvisionally(store::Database& banco, int plano, const QString& prefixo,
                                            const QDate& base, const store::Decimal& total);

}  // namespace purchases
