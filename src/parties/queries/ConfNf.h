#pragma once

#include "store/local/SettingsFile.h"

#include <QString>

// The NF-e component's communication settings, "confnf.xml" in the working folder, as the
// taxpayer-registry and CNPJ queries read them. The certificate's password is never kept
// here: it is asked when first needed and held in memory only.
namespace parties::queries {

struct ConfNf {
    int aguardarConsultaRet = 0;
    bool ajustaAguardaConsultaRet = false;
    int intervaloTentativas = 1000;
    int tentativas = 5;
    int timeOut = 10000;  // ms, each query's wait
    int retentativas = 3;
    int tlsProtocolo = 0;  // NFCE_NFE_TLS_Protocolo
    QString certificado;   // the store's A1 certificate, a PKCS#12 file
    // Authorities (PEM) the SEFAZ servers are trusted by, besides the system's.
    QString certificadosCa;
    QString proxyHost;
    int proxyPorta = 0;
    QString proxyUsuario;
    // The taxpayer-registry endpoint when not the one of the state's table.
    QString urlConsultaCadastro;
    // The national distribution service's endpoint when not the built-in one.
    QString urlDistribuicaoDFe;
    // The recipient events' endpoint when not the national one of the environment.
    QString urlRecepcaoEvento;
    // The invoice status query's endpoint when not the one of the issuer state's table.
    QString urlConsultaProtocolo;
    // The federal CNPJ query's provider; empty: the query is not configured.
    QString urlConsultaCnpj;
    // "Consulta NFes da Sefaz": the companion download program; empty: the one beside this program.
    QString programaDownload;
};

QString nfeSettingsFile(const QString& workingFolder);
// The defaults written when the file is created.
const store::SettingsRecord& defaultConfNf();
// Read leniently: a missing file is created with the defaults, a broken one or a value that
// is not a number gives the default. Never throws.
ConfNf readConfNf(const QString& workingFolder);

}  // namespace parties::queries
