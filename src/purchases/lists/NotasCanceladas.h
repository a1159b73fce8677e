#pragma once

#include <QList>
#include <QString>

namespace store {
class Database;
class Prompts;
}

namespace purchases::lists {

// A posted purchase whose invoice the issuer cancelled after it was taken into stock.
struct CancelledPurchase {
    int numero = 0;
    QString chave;
    QString documento;
    QString fornecedor;
};

// The posted purchases whose invoice the inbox knows as cancelled and that nobody was told
// of yet, by number: one query.
QList<CancelledPurchase> unwarnedCancellations(store::Database& banco);

// The alert's text naming them, so the clerk can reverse each.
QString cancellationsNotice(const QList<CancelledPurchase>& compras);

// Tells the ones not told yet through `prompts` in one alert and marks them told (avisada),
// so that the alert shows once, on whichever workstation saw it first. How many were told.
int warnCancellations(store::Database& banco, store::Prompts& prompts);

}  // namespace purchases::lists
