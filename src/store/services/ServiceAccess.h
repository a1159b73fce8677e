#pragma once

#include "store/files/DataFiles.h"
#include "store/services/ServiceSettings.h"
#include "store/services/Upload.h"

namespace store {
class Tdm;
}

// What the data module and the service settings give the service calls.
namespace store::services {

// The data folder, local or remote, and the relay beside the database server (its address
// is resolved only for a remote session).
files::FileAccess fileAccess(const store::Tdm& dm, const ServiceSettings& settings);
UploadTarget uploadTarget(const ServiceSettings& settings);

}  // namespace store::services
