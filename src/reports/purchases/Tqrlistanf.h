#pragma once

#include "reports/purchases/Tqroc.h"

#include <QDate>
#include <QMap>

#include <optional>

namespace reports {

// Which posted purchases the list prints: by date, and of one supplier when given.
struct FiltroListagem {
    QDate de;
    QDate ate;
    std::optional<int> fornecedor;
};

// The summary values the caller sets, by caption ("Total R$" …); the others print "0,00".
using TotaisListagem = QMap<QString, QString>;

// The totals of the filtered purchases, by the summary's captions, in one statement.
TotaisListagem totaisListagem(store::Database& banco, const FiltroListagem& filtro);

// The purchase list: one block per purchase of the filter, read as it is drawn.
ReportAndRows Tqrlistanf(store::Database& banco, const FiltroListagem& filtro, const TotaisListagem& totais,
                         const QString& folder);

// "De 01/05/2026 à 31/05/2026    Emitido em:"
QString periodoListagem(const QDate& de, const QDate& ate);

}  // namespace reports
