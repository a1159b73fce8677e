#pragma once

#include "store/helpers/Decimal.h"
#include "store/sql/Condition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {
class Database;
}

namespace inbox {

// Which documents of the inbox to list: one state (empty: all) and an issue period (either
// end open when invalid).
struct InboxFilter {
    QString situacao;
    QDate de;
    QDate ate;
};

// A row of the inbox.
struct InboxRow {
    QString chave;
    QString nsu;
    QString situacao;
    QString cnpjEmitente;
    QString nomeEmitente;
    QString emissao;  // as in the XML
    store::Decimal valor;
    int compra = 0;  // the purchase it became, once imported
};

// The states a row takes.
const QStringList& inboxStatuses();

// The filter as a condition on `caixanfe`, its values bound; empty when it takes every row.
store::sql::Condition filterCondition(const InboxFilter& filtro);

// The inbox's rows by issue date, then key.
QList<InboxRow> inboxList(store::Database& banco, const InboxFilter& filtro);

}  // namespace inbox
