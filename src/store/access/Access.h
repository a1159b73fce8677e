#pragma once

#include <QString>

#include <optional>

// Staff sign-in and rights: `funcion` and `acessos` of the shared database, `configs` of
// the workstation.
namespace store {
class Database;
}

namespace store::access {

// Access numbers of this program.
constexpr int abrirPrograma = 1300;
constexpr int baixarCompra = 1310;
constexpr int estornarCompra = 1320;
constexpr int apagarContato = 100;
constexpr int alterarCliente = 200;
constexpr int confirmarParcelas = 250;

struct StaffMember {
    int codigo = 0;
    QString nome;
};

// The staff member with this sign-in name and password who holds `acesso`. Name and
// password are compared as stored, and reach the database as bound values only.
std::optional<StaffMember> checkSignIn(Database& banco, int acesso, const QString& codenome, const QString& senha);

// The staff member `codigo` holds `acesso`.
bool hasAccess(Database& banco, int acesso, int codigo);

// The sign-in name and password of the staff member whose badge code is `id`.
struct Badge {
    QString codenome;
    QString senha;
};
std::optional<Badge> findBadge(Database& banco, const QString& id);

// A badge is a valid 13-digit GTIN that begins "56".
bool looksLikeBadge(const QString& texto);

// This program asks a password unless `configs` says "COMPRAS" does not.
bool pedirsenha(Database& dblocal);

}  // namespace store::access
