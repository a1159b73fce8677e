#pragma once

#include <QString>

namespace store {
class Database;
}

namespace inbox {

struct NfeChannel;

// The recipient's events on an invoice issued to the store.
enum class EventKind { Ciencia, Confirmacao, Desconhecimento, NaoRealizada };

// The service's word on one event: registered (135, 136) or not, with its code and text
// and, when registered, the protocol.
struct EventAnswer {
    bool registrado;
    int cStat;
    QString motivo;
    QString protocolo;
};

// Sends the event on the invoice `chave` to the national RecepcaoEvento service, signed with
// the store's A1 certificate, over mutual TLS; "Operação não Realizada" needs `justificativa`
// of 15 to 255 characters. A refusal before the exchange (a key that is not one, a reason out
// of bounds, no certificate) and an exchange that brings no answer throw
// parties::queries::QueryError; nothing is sent or written then. Any answer of the service is
// kept in `caixanfeevento` (a registered event is never overwritten by a later rejection) and,
// once the event stands, reflected in `caixanfe`: Desconhecimento and Operação não Realizada
// leave the document `desconhecida`.
// This form reaches the service as the program set up with useNfeChannel().
EventAnswer sendRecipientEvent(store::Database& banco, const QString& chave, EventKind tipo,
                           const QString& justificativa = {});
// The same, reaching the service through `comunicacao`.
EventAnswer sendRecipientEvent(store::Database& banco, NfeChannel& comunicacao, const QString& chave, EventKind tipo,
                           const QString& justificativa = {});

}  // namespace inbox
