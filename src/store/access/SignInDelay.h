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
// a row, so that names and passwords cannot be tried at speed. One for the whole run of a
// program; a right sign-in forgets that name's failures. The wait starts with the first
// failure: a refused opening ends the program, so most runs see one attempt only.
class SignInDelay {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    // `first` after one failure, doubled after each further one, never above `cap`.
    explicit SignInDelay(std::chrono::milliseconds first = std::chrono::seconds(1),
                         std::chrono::milliseconds cap = std::chrono::seconds(30));

    // A wrong sign-in as `codenome`: how long to wait before answering it.
    std::chrono::milliseconds falhou(const QString& codenome);
    // A right one.
    void entrou(const QString& codenome);

    // Checks the sign-in as `checkSignIn` does; a refusal comes back only after `sleep` has
    // waited its delay. Throws StoreError, counting nothing, when the database fails.
    std::optional<StaffMember> checkSignIn(Database& banco, int acesso, const QString& codenome, const QString& senha,
                                         const Sleeper& sleep);

private:
    std::chrono::milliseconds first_;
    std::chrono::milliseconds cap_;
    QHash<QString, int> falhas_;
};

// Blocks the calling thread: for a program with no event loop to keep alive.
void sleepFor(std::chrono::milliseconds espera);

}  // namespace store::access
