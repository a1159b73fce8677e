#pragma once

#include "inbox/status/RetConsSitNFe.h"
#include "parties/queries/ConfNf.h"
#include "parties/queries/Configuranfe.h"

#include <QDateTime>

#include <optional>

namespace parties::queries {
class A1Certificate;
}
namespace store {
class Database;
class Prompts;
}

namespace inbox {

// The service's limits: one key is asked again only after this long; before, the answer
// kept in situacaonfe is the answer. A cancellation or a denial is final and never asked again.
constexpr qint64 intervaloConsultaSituacaoMs = 5 * 60 * 1000;

// The standing of the invoice `chave` as its issuer state's authority tells it (consSitNFe
// 4.00 over mutual TLS with the store's certificate), or as situacaonfe kept it within the
// interval. Each answer is kept there; a cancellation or a denial also marks the inbox's row.
// Throws parties::queries::QueryError when the key is not one, the query gets no answer or
// the service answers anything but a standing (the cache is left as it was).
StatusAnswer queryStatus(store::Database& banco, const parties::queries::NfeSettings& nfe,
                                  parties::queries::A1Certificate& certificado, store::Prompts& prompts,
                                  const QString& chave, qint64 agora = QDateTime::currentMSecsSinceEpoch());

// What the store already knows without asking anyone: the inbox's row (cancelada,
// denegada) or the last answer kept in situacaonfe, whatever its age.
std::optional<NfeStatus> knownStatus(store::Database& banco, const QString& chave);

}  // namespace inbox
