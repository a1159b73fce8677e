#include "app/gui/ProgramServices.h"

#include "intake/import/ProgramImportServices.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"

ProgramServices::ProgramServices(store::Tdm& dm)
    : dm_(dm),
      settings_(store::services::ServiceSettings::read(dm.workingFolder())),
      signIn_(dm.banco(), espera_),
      authorization_(dm, signIn_),
      directory_(settings_.site, settings_.webservice),
      acesso_(store::services::fileAccess(dm, settings_)),
      imports_(intake::programImportServices(dm))
{
}

purchases::MainWindowServices ProgramServices::mainWindow()
{
    return {authorization_, directory_, acesso_, imports_, invoiceFile_, productWindow(), [this] { return partyWindows(); },
            certificado_};
}

catalogue::ProductWindowServices ProgramServices::productWindow()
{
    return {acesso_, store::services::uploadTarget(settings_),
            [this] { return parties::services::webService(directory_.host(), settings_); }};
}

parties::registry::PartyServices ProgramServices::partyWindows()
{
    return {acesso_, parties::services::webService(directory_.host(), settings_), certificado_};
}
