#pragma once

#include "store/access/Access.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace store {
class Database;
}

namespace store::access {

// Holds back the answer to a wrong sign-in, longer after each failure of the same name in
// a row, so that names and passwords cannot be tried at speed. The failures are kept in the
// shared database (`falhalogin`), so the delay holds for every run of every program on
// every workstation: while a name waits, no attempt at it is checked at all, so runs side
// by side gain nothing. A right sign-in forgets that name's failures; so does a quarter of
// an hour without one. Only on a store without that table (one this user may not alter)
// are the failures counted in this program's memory.
class SignInDelay {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    // Milliseconds since 1970, by the clock of the database's machine, so that workstations
    // whose clocks differ read one time.
    using Clock = std::function<qint64(Database&)>;

    // `first` after one failure, doubled after each further one, never above `cap`; the
    // failures are forgotten `forget` after the last one.
    explicit SignInDelay(std::chrono::milliseconds first = std::chrono::seconds(1),
                         std::chrono::milliseconds cap = std::chrono::seconds(30),
                         std::chrono::milliseconds forget = std::chrono::minutes(15), Clock clock = {});

    // The wait after `falhas` failures in a row.
    std::chrono::milliseconds espera(int falhas) const;

    // In this program's memory only: a wrong sign-in as `codenome`, and how long to wait.
    std::chrono::milliseconds falhou(const QString& codenome);
    // A right one.
    void entrou(const QString& codenome);

    // Checks the sign-in as `checkSignIn` does; a refusal comes back only after `sleep` has
    // waited its delay. While the name waits for an earlier failure the password is not
    // even checked: the answer is a refusal once that wait is over. Throws StoreError when
    // the database fails.
    std::optional<StaffMember> checkSignIn(Database& banco, int acesso, const QString& codenome, const QString& senha,
                                         const Sleeper& sleep);

private:
    std::optional<StaffMember> checkShared(Database& banco, int acesso, const QString& codenome,
                                           const QString& senha, const Sleeper& sleep);

    std::chrono::milliseconds first_;
    std::chrono::milliseconds cap_;
    std::chrono::milliseconds forget_;
    Clock clock_;
    QHash<QString, int> falhas_;
};

// Blocks the calling thread: for a program with no event loop to keep alive.
void sleepFor(std::chrono::milliseconds espera);

}  // namespace store::access
