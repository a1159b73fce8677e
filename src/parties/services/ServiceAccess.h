#pragma once

#include "parties/services/DataFiles.h"
#include "parties/services/ServiceSettings.h"
#include "parties/services/Upload.h"
#include "parties/services/WebService.h"

namespace store {
class Tdm;
}

// What the data module and the service settings give the service calls.
namespace parties::services {

// The data folder, local or remote, and the relay beside the database server (its address
// is resolved only for a remote session).
FileAccess fileAccess(const store::Tdm& dm, const ServiceSettings& settings);
WebService webService(const QString& host_tvx_ws, const ServiceSettings& settings);
UploadTarget uploadTarget(const ServiceSettings& settings);

}  // namespace parties::services
