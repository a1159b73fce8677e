#pragma once

#include "parties/services/WebService.h"
#include "store/files/DataFiles.h"
#include "store/services/Upload.h"

#include <QString>

#include <functional>

class QWidget;

namespace catalogue {

// What the program builds once and the registration window uses: the data folder for the
// notes, the maker's upload for the product document, the maker's web service for the
// online look-up (its host follows the service directory, so it is asked each time).
struct ProductWindowServices {
    store::files::FileAccess acesso;
    store::services::UploadTarget destino{QString(), [] { return false; }};
    std::function<parties::services::WebService()> webService;
};

}  // namespace catalogue
