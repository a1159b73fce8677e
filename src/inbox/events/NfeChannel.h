#pragma once

#include "parties/queries/A1Certificate.h"

#include <QString>

#include <memory>

namespace store {
class Prompts;
}

namespace inbox {

// How this workstation reaches the SEFAZ services: the working folder whose "confnf.xml" names
// the certificate, proxy and endpoints, who is asked the certificate's password (after
// TALVORA_CERT_PW, the way with no terminal), and the certificate whose password is held for
// the run.
struct NfeChannel {
    QString pastaTrabalho;
    store::Prompts* prompts = nullptr;
    std::shared_ptr<parties::queries::A1Certificate> certificado = std::make_shared<parties::queries::A1Certificate>();
};

// Set once by each program at start; until then the current folder and TALVORA_CERT_PW serve.
void useNfeChannel(const NfeChannel& comunicacao);
NfeChannel& nfeChannel();

}  // namespace inbox
