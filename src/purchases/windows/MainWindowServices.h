#pragma once

#include "parties/services/DataFiles.h"

namespace store::access {
class Authorization;
}
namespace parties::services {
class ServiceDirectory;
}

namespace purchases {

// What the main window uses and does not build: the program's wiring makes these and
// keeps them alive as long as the window.
struct MainWindowServices {
    store::access::Authorization& authorization;
    parties::services::ServiceDirectory& directory;
    // The data folder, directly or through the file relay.
    parties::services::FileAccess acesso;
};

}  // namespace purchases
