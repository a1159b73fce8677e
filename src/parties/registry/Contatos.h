#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace store {
class Database;
}

// The contacts of a party: rows of `cliente1` under its code.
namespace parties::registry {

struct Contato {
    QString nome;
    QString descricao;
    QString telefone;
    QString email;
    // Where the row lies (the table has no key of its own); null for a new contact.
    QVariant linha;
};

inline const QString msgFaltaDadosContato = QStringLiteral("Falta dados para salvar o registro !!");

// In the order they were added. Throws StoreError.
QList<Contato> contatos(store::Database& banco, int codigo);
// A new contact (no `linha`) is added to the party, a listed one changed, in one
// transaction; false, with nothing written, when it has neither name nor telephone.
// Throws StoreError.
bool gravaContato(store::Database& banco, int codigo, const Contato& contato);
// Throws StoreError.
void apagaContato(store::Database& banco, const Contato& contato);

}  // namespace parties::registry
