#include "ui/common/WindowSignIn.h"

#include "ui/common/Tfrmsenha.h"

#include <QApplication>

namespace ui::common {

std::optional<store::access::StaffMember> WindowSignIn::entrar(int acesso)
{
    Tfrmsenha w(banco_, espera_, QApplication::activeWindow());
    w.setAcesso(acesso);
    w.exec();
    if (!w.autorizado())
        return std::nullopt;
    return store::access::StaffMember{w.quem(), w.nomequem()};
}

}  // namespace ui::common
