#pragma once

#include "store/access/Authorization.h"

class QWidget;

namespace store {
class Database;
}

namespace ui::common {

// Sign-in through the "Segurança" window.
class WindowSignIn : public store::access::SignInPrompt {
public:
    WindowSignIn(store::Database& banco, QWidget* parent) : banco_(banco), parent_(parent) {}
    std::optional<store::access::Funcionario> entrar(int acesso) override;

private:
    store::Database& banco_;
    QWidget* parent_;
};

}  // namespace ui::common
