#pragma once

#include "parties/queries/ConfNf.h"
#include "parties/queries/Configuranfe.h"
#include "parties/queries/RetConsCad.h"
#include "parties/services/Records.h"

namespace store {
class Prompts;
}

namespace parties::queries {

class A1Certificate;

// The taxpayer-registry query of the state `uf` for a CNPJ (its punctuation is dropped),
// with the store's certificate over mutual TLS, waiting at most `conf.timeOut` for each
// stretch of the exchange; an exchange that brings no answer is made up to `conf.tentativas`
// times, `conf.intervaloTentativas` ms apart. `producao` picks the production endpoints over
// the test ones; `protocolo` is the TLS version spoken (a CPF of 11 digits is asked as one).
// Throws QueryError when the query gets no answer (no endpoint, certificate, protocol,
// network, time-out, SOAP fault or an answer that cannot be read).
RetConsCad queryRegistry(const ConfNf& conf, bool producao, A1Certificate& certificado, store::Prompts& prompts,
                            const QString& uf, const QString& cnpj,
                            SecurityProtocol protocolo = SecurityProtocol::Todos);

// The first entry as the registration window takes it (`consultou` true); an answer
// without entries gives an empty record.
services::TCadastro_cliente firstRegistration(const RetConsCad& ret, const QString& uf, const QString& cnpj);

}  // namespace parties::queries
