#pragma once

#include "catalogue/windows/ProductWindowServices.h"
#include "intake/import/ImportaNfe.h"
#include "parties/registry/Salvacli.h"
#include "store/files/DataFiles.h"

#include <functional>
#include <memory>

namespace parties::queries {
class A1Certificate;
}
namespace store::access {
class Authorization;
}
namespace parties::services {
class ServiceDirectory;
}
namespace ui::common {
class FileChoice;
}

namespace purchases {

// What the main window uses and does not build: the program's wiring makes these and
// keeps them alive as long as the window.
struct MainWindowServices {
    store::access::Authorization& authorization;
    parties::services::ServiceDirectory& directory;
    // The data folder, directly or through the file relay.
    store::files::FileAccess acesso;
    // The invoice's kept copy and its upload.
    intake::ImportServices imports;
    // "INS - Novo": the invoice file to import.
    std::reference_wrapper<ui::common::FileChoice> invoiceFile;
    // The product registration window, from the search and the adjustment.
    catalogue::ProductWindowServices produtos;
    // The supplier search and registration; one certificate for the whole run, so its
    // password is asked once.
    std::function<parties::registry::PartyServices()> fornecedores;
    // The store's certificate, for the status query before posting; none: nothing is asked.
    std::shared_ptr<parties::queries::A1Certificate> certificado;
};

}  // namespace purchases
