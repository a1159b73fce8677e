#include "app/cli/CliSignIn.h"

#include "store/session/Tdm.h"

#include <QProcessEnvironment>

namespace cli {

std::optional<store::access::StaffMember> CliSignIn::entrar(int acesso)
{
    if (user_.isEmpty())
        return std::nullopt;
    // The sign-in window types capitals only.
    return espera_.checkSignIn(dm_.banco(), acesso, user_.toUpper(), password_.toUpper(), store::access::sleepFor);
}

CliPrompts::Answer takeAnswer(Context& c)
{
    if (c.takeFlag(QStringLiteral("--yes")))
        return CliPrompts::Answer::Yes;
    if (c.takeFlag(QStringLiteral("--no")))
        return CliPrompts::Answer::No;
    return CliPrompts::Answer::Ask;
}

Session::Session(Context& c) : context_(c), user_(c.takeOption(QStringLiteral("--user"))) {}

Session::~Session() = default;

bool Session::abre()
{
    dm_ = std::make_unique<store::Tdm>(context_.workdir);
    signIn_ = std::make_unique<CliSignIn>(
        *dm_, espera_, user_, QProcessEnvironment::systemEnvironment().value(QStringLiteral("TALVORA_PW")));
    auth_ = std::make_unique<store::access::Authorization>(*dm_, *signIn_);
    if (auth_->abreprograma())
        return true;
    context_.err << "Usuário não autorizado a realizar a operação !\n";
    return false;
}

std::optional<int> numberArgument(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

}  // namespace cli
