#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace cli::doctor {

// One check of a workstation: what was looked at, whether it passed, and what was found or
// what to do about it (in the program's words).
struct Check {
    QString nome;
    bool ok = false;
    QString texto;
};

struct Options {
    QString workdir;
    // The certificate's password; asked when not given and a terminal is there.
    std::function<QString()> senhaCertificado;
    // Largest difference from the database server's clock still taken as right.
    int toleranciaRelogioSegundos = 120;
};

// Every check, in order; those that need what an earlier one failed to reach say so.
QList<Check> checkWorkstation(const Options& options);

}  // namespace cli::doctor
