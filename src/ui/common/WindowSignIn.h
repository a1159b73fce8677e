#pragma once

#include "store/access/Authorization.h"
#include "store/access/SignInDelay.h"

namespace store {
class Database;
}

namespace ui::common {

// Sign-in through the "Segurança" window, over whichever window is active; a refusal is
// held back as `espera` says.
class WindowSignIn : public store::access::SignInPrompt {
public:
    WindowSignIn(store::Database& banco, store::access::SignInDelay& espera) : banco_(banco), espera_(espera) {}
    std::optional<store::access::StaffMember> entrar(int acesso) override;

private:
    store::Database& banco_;
    store::access::SignInDelay& espera_;
};

}  // namespace ui::common
