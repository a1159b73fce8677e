#pragma once

#include "inbox/distribution/DistributionAnswer.h"
#include "inbox/fetch/ArrivedDocument.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace store {
class Database;
}

namespace inbox {

// Where a CNPJ base's NSU sequence stands after a batch, and the answer that brought it.
struct NsuPosition {
    QString ultNSU;
    QString maxNSU;
    int cStat = 0;
    QString motivo;
    qint64 consultada = 0;        // ms since 1970
    std::optional<qint64> proxima;  // set when the hour starts
    qint64 ocupadaAte = 0;          // the turn renewed until then (ms since 1970)
};

// Stores one batch in `caixanfe` (one row per key: a key seen again updates its row) and
// records its events in `caixanfeevento`, and moves the base's `caixanfensu` to `posicao`,
// all in one transaction, which holds only while `estacao` still has the turn. A full
// invoice's XML is kept by `guardaXml` before the transaction commits: a run cut between the
// two leaves at worst a file without its row, written again by the next run. Throws
// StoreError (nothing stored) when a file cannot be kept or the turn was lost.
QList<ArrivedDocument> keepBatch(store::Database& banco, const QString& cnpjBase, const QString& estacao,
                                   const QList<ReceivedDocument>& documentos, const NsuPosition& posicao,
                                   const std::function<bool(const QString&, const QByteArray&)>& guardaXml,
                                   qint64 agora);

}  // namespace inbox
