#pragma once

#include "labels/ElementData.h"
#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace store {
class Database;
}

namespace labels {

// What one label print is of: the model, the product and, for elements that print a
// party's field, the party.
struct LabelRequest {
    int modelo = 0;
    int produto = 0;
    int copias = 1;
    std::optional<int> cliente;
};

constexpr int maximoCopias = 9999;
extern const QString msgQuantidadeInvalida;

// Refuses (store::StoreError) a quantity the printer's four-digit count cannot carry.
void checkCopies(int copias);

// A model read once, with the party and settings rows its elements may print, ready to
// give the spool bytes for one product after another.
class Etiqueta {
public:
    // Throws store::StoreError for an unknown model.
    Etiqueta(store::Database& banco, int modelo, std::optional<int> cliente = std::nullopt);
    // The PPLA script (Windows-1252) or the model's language in its code page.
    QByteArray bytes(const QSqlRecord& produto, int copias) const;
    // The label laid out for the product, as bytes() writes it; `dpi` (ETQ_DPI's 0 203,
    // 1 300, 2 600) in place of the model's when given.
    LabelLayout layout(const QSqlRecord& produto, std::optional<int> dpi = std::nullopt) const;

private:
    LabelModel modelo_;
    QList<LabelElement> elementos_;
    DataSources fontes_;
};

// The spool bytes of the label: the PPLA script (Windows-1252) or the model's language in
// its code page. Throws store::StoreError for an unknown model or product.
QByteArray labelBytes(store::Database& banco, const LabelRequest& pedido);

// The label laid out (see Etiqueta::layout). Throws store::StoreError for an unknown model
// or product.
LabelLayout requestLayout(store::Database& banco, const LabelRequest& pedido, std::optional<int> dpi = std::nullopt);

// Prints the label: its bytes go into a private temporary spool file, sent to `fila` as
// one raw job and removed whatever happens.
void imprimeetiqueta(store::Database& banco, const LabelRequest& pedido, const QString& fila);

// Sends printer-language bytes to `fila` as one raw job, through a private temporary spool
// file removed whatever happens.
void printBytes(const QByteArray& bytes, const QString& fila);

// One label for every product of the catalogue (deleted ones left out), in code order,
// one job each. After each label `continua` hears how many are done of how many; false
// stops. Returns how many were printed; a failure stops the run with store::StoreError.
int printWholeCatalogue(store::Database& banco, int modelo, const QString& fila,
                        const std::function<bool(int feitas, int total)>& continua);

}  // namespace labels
