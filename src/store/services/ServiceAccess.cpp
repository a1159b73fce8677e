#include "store/services/ServiceAccess.h"

#include "store/session/Tdm.h"

namespace store::services {

files::FileAccess fileAccess(const store::Tdm& dm, const ServiceSettings& settings)
{
    files::FileAccess a;
    a.pastadados = dm.pastadados();
    a.remoto = dm.isRemote();
    if (a.remoto)
        a.relay = relay::relayAddress(dm.path().hostserver, settings.portaRelay);
    return a;
}

UploadTarget uploadTarget(const ServiceSettings& settings)
{
    UploadTarget t;
    t.host = settings.upload;
    return t;
}

}  // namespace store::services
