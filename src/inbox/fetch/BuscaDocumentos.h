#pragma once

// One allowed round of the national distribution service (nfeDistDFeInteresse 1.01): asks for
// the documents after the CNPJ base's last NSU, batch after batch, until nothing is new
// (cStat 137, or ultNSU reaching maxNSU), and stores each batch in `caixanfe` in the same
// transaction that moves `caixanfensu.ultnsu`, so a run cut at any point loses nothing and
// stores nothing twice. The hour the service demands after "nothing new" (or after a 656) is
// kept in `caixanfensu.proxima`, shared by every workstation and program run; a round before
// it queries nothing. Only one workstation queries at a time: the other is told and skips.
//
//   inbox::SearchOptions opcoes = inbox::storeOptions(dm);   // certificate, endpoint, CNPJ
//   opcoes.guardaXml = ...;                                // keeps xml/compras/CHAVE.xml
//   const inbox::SearchResult r = inbox::findDocuments(dm.banco(), opcoes, certificado, prompts);
//   r.estado: Consultou (r.chegados, r.proxima), Aguardando (r.proxima), Ocupada (r.estacao)
//
// Throws parties::queries::QueryError when an exchange fails or the service refuses the query
// (the batches stored before stay stored), store::StoreError when the database fails.

#include "inbox/fetch/ArrivedDocument.h"
#include "parties/queries/ConfNf.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace parties::queries {
class A1Certificate;
}
namespace store {
class Database;
class Prompts;
class Tdm;
}  // namespace store

namespace inbox {

struct SearchOptions {
    parties::queries::ConfNf conf;  // certificate, authorities, time-outs, URLDistribuicaoDFe
    bool producao = true;           // tpAmb 1; the test environment otherwise
    QString cnpj;                   // the store's full CNPJ, digits; its first 8 name the base
    QString cUFAutor;               // the store's state, IBGE code
    // Keeps a full invoice's XML under the data folder (relative path, bytes); false when it
    // cannot, and the batch is then not stored. Without it nothing is kept.
    std::function<bool(const QString& relativePath, const QByteArray& bytes)> guardaXml;
    // Milliseconds since 1970; tests move it.
    std::function<qint64()> agora;
    // Who holds the fetch while it runs; this computer and process when empty.
    QString estacao;
    // Told of each document as its batch is stored (a progress line).
    std::function<void(const ArrivedDocument&)> aoChegar;
};

struct SearchResult {
    enum class Estado {
        Consultou,   // queried: `chegados` holds what arrived (maybe nothing)
        Aguardando,  // the hour has not passed: nothing was asked
        Ocupada,     // another workstation is querying: nothing was asked
        Bloqueada,   // the service answered 656: the next query moved an hour on
    };
    Estado estado = Estado::Consultou;
    QList<ArrivedDocument> chegados;
    QDateTime proxima;  // when the next query is allowed (local time); invalid: at once
    int lotes = 0;      // queries made
    qint64 msNaRede = 0;  // time spent in the exchanges, the rest being the program's own
    int cStat = 0;      // the service's last answer
    QString motivo;
    QString estacao;  // Ocupada: who holds the fetch
};

// The store's settings for the round: confnf.xml of the working folder, the environment of
// `confignf.operacao`, the CNPJ and state of `sistema`. Throws QueryError when the store has
// no CNPJ or state. `guardaXml` is left to the caller (the kept files go through the relay on
// a server store).
SearchOptions storeOptions(store::Tdm& dm);

SearchResult findDocuments(store::Database& banco, const SearchOptions& opcoes,
                               parties::queries::A1Certificate& certificado, store::Prompts& prompts);

// The program's words for a round that did not query ("Próxima consulta permitida às …",
// "Outra estação … está consultando as notas …") or the summary of one that did.
QString searchMessage(const SearchResult& resultado);

}  // namespace inbox
