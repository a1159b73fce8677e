#include "parties/services/ServiceAccess.h"

#include "store/session/Tdm.h"

namespace parties::services {

FileAccess fileAccess(const store::Tdm& dm, const ServiceSettings& settings)
{
    FileAccess a;
    a.pastadados = dm.pastadados();
    a.remoto = dm.isRemote();
    if (a.remoto)
        a.relay = relayAddress(dm.path().hostserver, settings.portaRelay);
    return a;
}

WebService webService(const QString& host_tvx_ws, const ServiceSettings& settings)
{
    return WebService{host_tvx_ws, 19007, settings.textochave};
}

UploadTarget uploadTarget(const ServiceSettings& settings)
{
    UploadTarget t;
    t.host = settings.upload;
    return t;
}

}  // namespace parties::services
