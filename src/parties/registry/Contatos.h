#pragma once

#include <QList>
#include <QSqlRecord>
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

// The grid's query of a party's contacts (program text; the code an integer literal),
// with each row's address as "linha".
struct ConsultaContatos {
    QString select;
    QString from;
    QString where;
    QString orderBy;
};
ConsultaContatos consultaContatos(store::Database& banco, int codigo);
// A row of that query.
Contato contatoDe(const QSqlRecord& linha);

// In the order they were added. Throws StoreError.
QList<Contato> contatos(store::Database& banco, int codigo);
// A new contact (no `linha`) is added to the party, a listed one changed, in one
// transaction; false, with nothing written, when it has neither name nor telephone.
// Throws StoreError.
bool gravaContato(store::Database& banco, int codigo, const Contato& contato);
// Throws StoreError.
void apagaContato(store::Database& banco, const Contato& contato);

}  // namespace parties::registry
