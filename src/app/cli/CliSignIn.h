#pragma once

#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"
#include "store/access/Authorization.h"
#include "store/access/SignInDelay.h"

#include <memory>

namespace store {
class Tdm;
}

namespace cli {

// The staff member named by --user, with the password in TALVORA_PW, signs in for any
// access number asked; without --user nobody can. A refusal is held back as `espera` says.
class CliSignIn : public store::access::SignInPrompt {
public:
    CliSignIn(store::Tdm& dm, store::access::SignInDelay& espera, QString user, QString password)
        : dm_(dm), espera_(espera), user_(std::move(user)), password_(std::move(password))
    {
    }
    std::optional<store::access::StaffMember> entrar(int acesso) override;

private:
    store::Tdm& dm_;
    store::access::SignInDelay& espera_;
    QString user_;
    QString password_;
};

// --yes / --no, taken out of the arguments.
CliPrompts::Answer takeAnswer(Context& c);

// A command's session: the data module, opened as the program opens (user 1 when
// `configs` asks no password, else --user), and the access checks of that user.
class Session {
public:
    explicit Session(Context& c);
    ~Session();
    // False, after telling why, when the user may not open the program.
    bool abre();
    store::Tdm& dm() { return *dm_; }
    bool temacesso(int acesso) { return auth_->temacesso(acesso); }

private:
    Context& context_;
    QString user_;
    store::access::SignInDelay espera_;
    std::unique_ptr<store::Tdm> dm_;
    std::unique_ptr<CliSignIn> signIn_;
    std::unique_ptr<store::access::Authorization> auth_;
};

// A whole positive number, or nothing.
std::optional<int> numberArgument(const QString& text);

}  // namespace cli
