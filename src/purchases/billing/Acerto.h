#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>

namespace purchases::billing {

inline const QString msgSemMarcacao = QStringLiteral("Não foi marcado nenhum  documento para realizar o acerto !");
inline const QString msgFornecedoresDiferentes =
    QStringLiteral("As compras marcadas são de fornecedores diferentes. Não é possível lançar em conjunto !");

// What "F3 - Lançar marcação em Contas a Pagar" hands to the payables entry window: the
// marked purchases, their sum, a note listing them, and the document, date and supplier of
// the last one.
struct Acerto {
    QList<int> compras;
    store::Decimal total;
    QString obs;
    QString documento;
    QDate data;
    int fornecedor = 0;
    QString nome;
};

// The note's line for a purchase, up to its amount: "DOC. Nr." + document + " DE " + issue
// date + " R$ ".
QString purchaseRow(const QString& documento, const QDate& emissao);

// Why the marked purchases (in list order) cannot be billed together; empty when they can.
QString refuseSettling(const QList<QSqlRecord>& marcadas);

// The billing of the marked purchases, the note dated `agora`.
Acerto acerto(const QList<QSqlRecord>& marcadas, const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace purchases::billing
