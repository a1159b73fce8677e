#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace store {
class Database;
}

namespace purchases {

// Thrown inside a guarded transaction when its guard changed no row: the purchase is no
// longer in the state the operation needs (another workstation got there first).
class EstadoMudou : public std::runtime_error {
public:
    EstadoMudou() : std::runtime_error("estado da compra mudou") {}
};

// The statements of a staged script, one per line; the file is deleted once read.
QStringList lescript(const QString& tempFolder, const QString& scriptName);

// One transaction: the guard statement first, which must change exactly one row (else
// EstadoMudou and nothing is kept), then the statements in order. Any failure rolls back.
void executaguardado(store::Database& banco, const QString& guarda, const QStringList& statements);

}  // namespace purchases
