#include "catalogue/windows/Tfrmbuscagrupo.h"

#include "store/session/Tdm.h"

namespace catalogue {

Tfrmbuscagrupo::Tfrmbuscagrupo(store::Tdm& dm, QWidget* parent)
    : FiscalSearch(dm.banco(), QStringLiteral("Pesquisa em cadastro de grupos"), QStringLiteral("Grupos de produtos"),
                   QStringLiteral("grupos"),
                   {{QStringLiteral("codigo"), QStringLiteral("Código"), 80},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição"), 300, {}, false, true}},
                   parent)
{
}

}  // namespace catalogue
