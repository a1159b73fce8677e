#pragma once

#include "parties/queries/ConfNf.h"

namespace store {
class Database;
}

namespace parties::queries {

// The security protocols "NFCE_NFE_TLS_Protocolo" names: 0 any, 1 SSLv2, 2 SSLv3, 3 TLS 1.0,
// 4 TLS 1.1, 5 TLS 1.2, 6 SSH v2.
enum class SecurityProtocol { Todos, SslV2, SslV3, TlsV1, TlsV1_1, TlsV1_2, SshV2 };

// What our NF-e clients (the taxpayer query, the DANFE) work with, as `configuranfe` last
// applied it. The Windows library choices of "confnf.xml" have no meaning here and are not
// carried.
struct NfeSettings {
    ConfNf comunicacao;
    SecurityProtocol protocolo = SecurityProtocol::Todos;
    QString uf;                // the web services' state: the store's `sistema.uf`
    QString numeroCertificado; // `confignf.serie`
    bool producao = false;     // otherwise the test environment
    QString email;             // `sistema.email`, printed on the DANFE
};

// Reads "confnf.xml" (writing it with the defaults on first use), the store's state and
// e-mail and the fiscal settings, and applies them over `configuracao`. A protocol value
// outside the listed ones leaves the protocol as it was.
void configuranfe(store::Database& banco, const QString& workingFolder, NfeSettings& configuracao);

}  // namespace parties::queries
