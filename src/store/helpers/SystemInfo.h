#pragma once

#include <QString>

namespace store {

// The program's four-part version, compiled in.
QString versaoprograma();
// This computer's name, at most 15 characters.
QString nomecomputador();
// The first IPv4 address of the host (this computer when empty); empty when unknown.
QString enderecoip(const QString& host = {});
// Some network interface other than loopback is up and has an address.
bool conectado();

}  // namespace store
