#pragma once

#include <QByteArray>
#include <QString>

namespace inbox {

enum class NfeStatus { Autorizada, Cancelada, Denegada };

// "autorizada", "cancelada", "denegada": the words kept in situacaonfe and printed by the
// command line.
QString statusName(NfeStatus situacao);

// What the issuer's authority says of an invoice: its standing and the protocol that gave
// it (the cancellation's protocol for a cancelled one).
struct StatusAnswer {
    NfeStatus situacao = NfeStatus::Autorizada;
    QString protocolo;
    int cStat = 0;
    QString motivo;
    qint64 consultada = 0;  // ms since 1970
    bool guardada = false;  // the cached answer; the service was not asked
};

// The SOAP 1.2 envelope of consSitNFe, version 4.00, for the key.
QByteArray envelopeConsSitNFe(const QString& chave, bool producao);
// Its Content-Type, with the service's action.
QByteArray tipoConsSitNFe();

// Reads retConsSitNFe: 100/150 authorised (unless a cancellation event 110111 came with
// it), 101/151 cancelled, 110/205/301/302/303 denied. Throws parties::queries::QueryError
// with the service's words for any other answer (a key it does not know, a rejection, a
// SOAP fault) and for an answer that cannot be read.
StatusAnswer leRetConsSitNFe(const QByteArray& resposta);

}  // namespace inbox
