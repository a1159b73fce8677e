#pragma once

#include "parties/queries/A1Certificate.h"
#include "parties/registry/PartyRecord.h"
#include "parties/services/WebService.h"
#include "store/files/DataFiles.h"

#include <QDateTime>

#include <memory>

namespace store {
class Database;
}

namespace parties::registry {

// Where a saved party's notes go and where it is sent; the store's certificate for the
// SEFAZ query, whose password is asked once a run.
struct PartyServices {
    store::files::FileAccess acesso;
    services::WebService ws;
    std::shared_ptr<queries::A1Certificate> certificado = std::make_shared<queries::A1Certificate>();
};

struct Salvo {
    int codigo = 0;
    bool obsGravada = false;  // the notes file was written
};

// Saves the party in one statement: a new one (codigo 0) takes the next party code and its
// identifier, an existing one gets its identifier when it has none. Then, and only then,
// its notes are written and it is sent to the maker's service (whose answer is not used).
// `ficha` takes the code and identifier. Throws StoreError with the engine's message, or
// with `overlongText` for a text its column cannot hold, and then nothing was saved or written.
Salvo salvacli(store::Database& banco, PartyRecord& ficha, const PartyServices& servicos,
               const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace parties::registry
