#pragma once

#include "store/sql/ListQuery.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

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
inline const QString msgContatoMudou =
    QStringLiteral("O contato foi alterado ou excluído em outra estação. A lista foi lida de novo.");

// The grid's query of a party's contacts (program text; the code an integer literal),
// with each row's address as "linha".
using ContactsQuery = store::sql::ListQuery;
ContactsQuery contactsQuery(store::Database& banco, int codigo);
// A row of that query.
Contato contactOf(const QSqlRecord& linha);

// In the order they were added. Throws StoreError.
QList<Contato> contatos(store::Database& banco, int codigo);

enum class Gravacao {
    Gravado,
    FaltaDados,  // neither name nor telephone: nothing written
    Mudou,       // the contact as read is no longer there: nothing written
};
// A new contact (no `lido`) is added to the party; a listed one, `lido` as it was read,
// becomes `contato` only while the party's row still holds what was read. One transaction.
// Throws StoreError.
Gravacao writeContact(store::Database& banco, int codigo, const Contato& contato,
                      const std::optional<Contato>& lido = std::nullopt);
// The party's contact as it was read; false, with nothing deleted, when it is no longer
// there as read. Throws StoreError.
bool deleteContact(store::Database& banco, int codigo, const Contato& lido);

}  // namespace parties::registry
