#pragma once

#include <QByteArray>
#include <QString>

namespace inbox {

// retEnvEvento: the batch's code and, for the one event sent, the event's own answer
// (retEvento/infEvento). A batch refused whole carries no event answer.
struct EventReturn {
    int cStatLote = 0;
    QString xMotivoLote;
    bool temEvento = false;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QString dhRegEvento;
};

// Reads the answer, inside its SOAP envelope or bare. Throws parties::queries::QueryError with
// the fault's text for a SOAP fault, and for an answer that is not XML or holds no retEnvEvento.
EventReturn readEventAnswer(const QByteArray& resposta);

}  // namespace inbox
