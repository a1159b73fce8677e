#include "app/gui/ProgramServices.h"

#include "catalogue/windows/Tfrmbuscaanp.h"
#include "catalogue/windows/Tfrmbuscacest.h"
#include "catalogue/windows/Tfrmbuscacf.h"
#include "catalogue/windows/Tfrmbuscagrupo.h"
#include "catalogue/windows/Tfrmedtcadcf.h"
#include "catalogue/windows/Tfrmhistprod.h"

#include "intake/import/ProgramImportServices.h"
#include "parties/services/ServiceAccess.h"
#include "store/session/Tdm.h"

ProgramServices::ProgramServices(store::Tdm& dm)
    : dm_(dm),
      settings_(parties::services::ServiceSettings::read(dm.workingFolder())),
      signIn_(dm.banco(), espera_),
      authorization_(dm, signIn_),
      directory_(settings_.site, settings_.webservice),
      acesso_(parties::services::fileAccess(dm, settings_)),
      imports_(intake::programImportServices(dm))
{
}

purchases::MainWindowServices ProgramServices::mainWindow()
{
    // No window the program lacks is given yet: their buttons do nothing.
    return {authorization_, directory_, acesso_, imports_, invoiceFile_, productWindow(), {}};
}

catalogue::ProductWindowServices ProgramServices::productWindow()
{
    return {acesso_, parties::services::uploadTarget(settings_),
            [this] { return parties::services::webService(directory_.host(), settings_); }, productLookups()};
}

parties::registry::ServicosCliente ProgramServices::partyWindows()
{
    return {acesso_, parties::services::webService(directory_.host(), settings_), certificado_};
}

catalogue::ProductWindowLookups ProgramServices::productLookups()
{
    const auto chosen = [](const std::optional<QSqlRecord>& row, const char* field) {
        return row ? std::optional<QString>(row->value(QLatin1String(field)).toString()) : std::nullopt;
    };
    catalogue::ProductWindowLookups l;
    l.buscacf = [this, chosen](QWidget* parent) { return chosen(catalogue::Tfrmbuscacf(dm_, parent).escolhe(), "cf"); };
    l.buscacest = [this, chosen](QWidget* parent, const QList<catalogue::CestCandidate>& cests) {
        return chosen(catalogue::Tfrmbuscacest(dm_, cests, parent).escolhe(), "CEST");
    };
    l.buscaanp = [this, chosen](QWidget* parent) { return chosen(catalogue::Tfrmbuscaanp(dm_, parent).escolhe(), "codigo"); };
    l.buscagrupo = [this](QWidget* parent) {
        const auto row = catalogue::Tfrmbuscagrupo(dm_, parent).escolhe();
        return row ? std::optional<int>(row->value(QStringLiteral("codigo")).toInt()) : std::nullopt;
    };
    l.edtcadcf = [this](QWidget* parent, int codigo) { catalogue::Tfrmedtcadcf(dm_, codigo, parent).edita(); };
    l.historico = [this](QWidget* parent, const catalogue::HistoryHeading& produto) {
        catalogue::Tfrmhistprod(dm_, produto.codigo, parent).mostra();
    };
    return l;
}
