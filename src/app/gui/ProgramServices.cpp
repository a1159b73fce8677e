#include "app/gui/ProgramServices.h"

#include "parties/services/ServiceAccess.h"
#include "store/session/Tdm.h"

ProgramServices::ProgramServices(store::Tdm& dm)
    : settings_(parties::services::ServiceSettings::read(dm.workingFolder())),
      signIn_(dm.banco(), espera_),
      authorization_(dm, signIn_),
      directory_(settings_.site, settings_.webservice),
      acesso_(parties::services::fileAccess(dm, settings_))
{
}

purchases::MainWindowServices ProgramServices::mainWindow()
{
    return {authorization_, directory_, acesso_};
}
