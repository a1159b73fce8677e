#pragma once

#include "parties/services/DataFiles.h"
#include "parties/services/Upload.h"
#include "parties/services/WebService.h"

#include <QString>

#include <functional>

class QWidget;

namespace catalogue {

// What the program builds once and the registration window uses: the data folder for the
// notes, the maker's upload for the product document, the maker's web service for the
// online look-up (its host follows the service directory, so it is asked each time).
struct ProductWindowServices {
    parties::services::FileAccess acesso;
    parties::services::UploadTarget destino{QString(), [] { return false; }};
    std::function<parties::services::WebService()> webService;
};

}  // namespace catalogue
