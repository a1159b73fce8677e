#pragma once

#include "purchases/installments/ProvisionalSplit.h"
#include "store/sql/Statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace purchases::billing {

// The payables' description.
inline const QString descricaoFaturamento = QStringLiteral("PARCELA DE COMPRA EXPRESSA EM MASSA");

// The payables' note: the memo without accents, quotes, slashes, commas or line breaks.
QString noteText(const QString& memo);

// What the billing writes: the payables of one supplier and the purchases they bill.
struct BillingLines {
    QList<int> compras;
    QString terminal;
    int fornecedor = 0;
    QString nome;
    QDate data;
    QString obs;  // as noteText made it
    QList<ProvisionalInstallment> parcelas;
    qint64 movimento = 0;  // M, from the movement counter
    int primeiroCr = 0;    // the payables' numbers run on from here (the payables counter)
    int filial = 0;
    int cc = 0;
};

// One payable per installment, then per purchase its billing and the removal of its mark.
QList<store::sql::Statement> billingLines(const BillingLines& b);

// Run first in the same transaction: it must bill every purchase meant, still unbilled,
// or the billing writes nothing.
store::sql::Statement billingGuard(const QList<int>& compras);

}  // namespace purchases::billing
