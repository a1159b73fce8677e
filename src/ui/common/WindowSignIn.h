#pragma once

#include "store/access/Authorization.h"

namespace store {
class Database;
}

namespace ui::common {

// Sign-in through the "Segurança" window, over whichever window is active.
class WindowSignIn : public store::access::SignInPrompt {
public:
    explicit WindowSignIn(store::Database& banco) : banco_(banco) {}
    std::optional<store::access::StaffMember> entrar(int acesso) override;

private:
    store::Database& banco_;
};

}  // namespace ui::common
