#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace store {

class Database;

// The party a text names: a 13-digit party code, a CNPJ/CPF as typed or punctuated,
// a party code, or a state registration. The party's code, when found.
std::optional<int> localizacliente(Database& banco, const QString& text);
// cliente.nome of that code, or empty.
QString nomecliente(Database& banco, int codigo);

// Staff and group codes are typed as text; "0" is put in front, so empty means code 0.
bool existefuncionario(Database& banco, const QString& codigo);
QString nomefuncionario(Database& banco, const QString& codigo);
bool grupoexiste(Database& banco, const QString& codigo);

struct Cidade {
    QString id;
    QString codigouf;
    QString uf;
    int codigo = 0;
    QString cidade;
};
// Towns of exactly that name; more than one means the user must choose.
QList<Cidade> filtracidade(Database& banco, const QString& nome);

// The staff/group code a typed text stands for; nullopt when it is not a whole number.
std::optional<qint64> typedCode(const QString& text);

}  // namespace store
