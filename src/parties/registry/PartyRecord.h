#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Database;
}

// A party as the registration window holds it: the text fields by their `cliente` column,
// the registration date as typed, the three flags and the notes.
namespace parties::registry {

// The text columns the window edits, in the order the save statement lists them.
const QStringList& textColumns();

struct PartyRecord {
    int codigo = 0;  // 0: a new party
    QMap<QString, QString> campos;  // id, nome, … pagina
    QString datacadastro;           // "dd/mm/yyyy" as typed
    bool cliente = true;
    bool fornecedor = true;
    bool alerta = false;
    QString obs;  // the notes memo, "\n" between lines

    QString campo(const QString& coluna) const { return campos.value(coluna); }
};

// Why the party cannot be saved as it is: a text longer than its column holds ("Nome: 45
// caracteres, cabem 40"), which would otherwise be cut without a word; empty when none is.
QString overlongText(const PartyRecord& ficha);

// The stored party (its notes are read apart), or nothing. Throws StoreError.
std::optional<PartyRecord> readParty(store::Database& banco, int codigo);

}  // namespace parties::registry
