#include "store/access/Authorization.h"

#include "store/session/Tdm.h"

namespace store::access {

bool Authorization::autoriza(int acesso, bool pedir)
{
    if (!pedir) {
        dm_.user.quem = 1;
        dm_.user.nomequem = QStringLiteral("AUTOMATICO");
        return true;
    }
    const auto quem = prompt_.entrar(acesso);
    dm_.user.quem = quem ? quem->codigo : 0;
    dm_.user.nomequem = quem ? quem->nome : QString();
    return quem.has_value();
}

bool Authorization::temacesso(int acesso)
{
    if (store::access::hasAccess(dm_.banco(), acesso, dm_.user.quementrou))
        return true;
    return autoriza(acesso, pedirsenha);
}

bool Authorization::abreprograma()
{
    pedirsenha = store::access::pedirsenha(dm_.dblocal());
    if (!autoriza(store::access::abrirPrograma, pedirsenha))
        return false;
    dm_.user.quementrou = dm_.user.quem;
    dm_.user.nomequementrou = dm_.user.nomequem;
    dm_.user.nomequemfez = dm_.user.nomequem;
    return true;
}

}  // namespace store::access
