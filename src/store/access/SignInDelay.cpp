#include "store/access/SignInDelay.h"

#include <thread>

namespace store::access {

namespace {

// Names are compared as the sign-in sends them: in capitals.
QString nameKey(const QString& codenome)
{
    return codenome.toUpper();
}

}  // namespace

SignInDelay::SignInDelay(std::chrono::milliseconds first, std::chrono::milliseconds cap) : first_(first), cap_(cap) {}

std::chrono::milliseconds SignInDelay::falhou(const QString& codenome)
{
    const int falhas = ++falhas_[nameKey(codenome)];
    std::chrono::milliseconds espera = first_;
    for (int i = 1; i < falhas && espera < cap_; ++i)
        espera *= 2;
    return std::min(espera, cap_);
}

void SignInDelay::entrou(const QString& codenome)
{
    falhas_.remove(nameKey(codenome));
}

std::optional<StaffMember> SignInDelay::checkSignIn(Database& banco, int acesso, const QString& codenome,
                                                  const QString& senha, const Sleeper& sleep)
{
    auto quem = store::access::checkSignIn(banco, acesso, codenome, senha);
    if (quem)
        entrou(codenome);
    else
        sleep(falhou(codenome));
    return quem;
}

void sleepFor(std::chrono::milliseconds espera)
{
    std::this_thread::sleep_for(espera);
}

}  // namespace store::access
