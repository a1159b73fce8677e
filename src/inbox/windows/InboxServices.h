#pragma once

#include "inbox/events/EnviaEvento.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace store {
class Prompts;
}

namespace inbox {

// What the inbox window calls, as the program wires it.
struct InboxServices {
    // One recipient event; throws parties::queries::QueryError as sendRecipientEvent does.
    std::function<EventAnswer(const QString& chave, EventKind tipo, const QString& justificativa)> sendRecipientEvent;
    // The same import as "INS - Novo" on the inbox's full invoice; the purchase's number, 0
    // when refused (told through `prompts`).
    std::function<int(store::Prompts& prompts, const QString& chave)> importa;
    // One allowed round of the distribution service; what to tell the clerk.
    std::function<QString(store::Prompts& prompts)> busca;
    // The full invoice kept for the key; empty when only its summary arrived.
    std::function<QByteArray(const QString& chave)> leNota;
};

}  // namespace inbox
