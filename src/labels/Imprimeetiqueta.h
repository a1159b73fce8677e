#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace labels {

// What one label print is of: the model, the product and, for elements that print a
// party's field, the party.
struct PedidoEtiqueta {
    int modelo = 0;
    int produto = 0;
    int copias = 1;
    std::optional<int> cliente;
};

constexpr int maximoCopias = 9999;
extern const QString msgQuantidadeInvalida;

// Refuses (store::StoreError) a quantity the printer's four-digit count cannot carry.
void checaCopias(int copias);

// The spool bytes of the label: the PPLA script (Windows-1252) or the model's language in
// its code page. Throws store::StoreError for an unknown model or product.
QByteArray bytesEtiqueta(store::Database& banco, const PedidoEtiqueta& pedido);

// Prints the label: its bytes go into a private temporary spool file, sent to `fila` as
// one raw job and removed whatever happens.
void imprimeetiqueta(store::Database& banco, const PedidoEtiqueta& pedido, const QString& fila);

}  // namespace labels
