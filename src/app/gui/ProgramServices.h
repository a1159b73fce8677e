#pragma once

#include "parties/services/DataFiles.h"
#include "parties/services/ServiceDirectory.h"
#include "parties/services/ServiceSettings.h"
#include "purchases/windows/MainWindowServices.h"
#include "store/access/Authorization.h"
#include "store/access/SignInDelay.h"
#include "ui/common/InvoiceFileDialog.h"
#include "ui/common/WindowSignIn.h"

namespace store {
class Tdm;
}

// The services the windows use, built once for the whole run from the workstation's
// settings: sign-in (and its delays after wrong passwords), the maker's service directory,
// the data folder's file access, the invoice import's kept copy and upload, the choice of
// the invoice file.
class ProgramServices {
public:
    explicit ProgramServices(store::Tdm& dm);

    purchases::MainWindowServices mainWindow();
    catalogue::ProductWindowServices productWindow();

private:

    store::Tdm& dm_;
    parties::services::ServiceSettings settings_;
    store::access::SignInDelay espera_;
    ui::common::WindowSignIn signIn_;
    store::access::Authorization authorization_;
    parties::services::ServiceDirectory directory_;
    parties::services::FileAccess acesso_;
    intake::ImportServices imports_;
    ui::common::InvoiceFileDialog invoiceFile_;
};
