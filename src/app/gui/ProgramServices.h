#pragma once

#include "parties/registry/Salvacli.h"
#include "parties/services/ServiceDirectory.h"
#include "purchases/windows/MainWindowServices.h"
#include "store/access/Authorization.h"
#include "store/access/SignInDelay.h"
#include "store/files/DataFiles.h"
#include "store/services/ServiceSettings.h"
#include "ui/common/InvoiceFileDialog.h"
#include "ui/common/WindowSignIn.h"

namespace store {
class Tdm;
}

// The services the windows use, built once for the whole run from the workstation's
// settings: sign-in (and its delays after wrong passwords), the maker's service directory,
// the data folder's file access, the invoice import's kept copy and upload, the choice of
// the invoice file, the store's certificate.
class ProgramServices {
public:
    explicit ProgramServices(store::Tdm& dm);

    purchases::MainWindowServices mainWindow();
    catalogue::ProductWindowServices productWindow();
    // The supplier windows: notes, the maker's service, the store's certificate.
    parties::registry::PartyServices partyWindows();

private:

    store::Tdm& dm_;
    store::services::ServiceSettings settings_;
    store::access::SignInDelay espera_;
    ui::common::WindowSignIn signIn_;
    store::access::Authorization authorization_;
    parties::services::ServiceDirectory directory_;
    store::files::FileAccess acesso_;
    intake::ImportServices imports_;
    ui::common::InvoiceFileDialog invoiceFile_;
    // Its password is asked once a run, whichever window needs it first.
    std::shared_ptr<parties::queries::A1Certificate> certificado_ = std::make_shared<parties::queries::A1Certificate>();
};
