#pragma once

#include "reports/engine/Rows.h"

#include <QList>
#include <QString>

namespace store {
class Database;
}

namespace reports {

// One label of a sheet (the label list `tbletiquetas`).
struct Etiqueta {
    QString barra;
    QString descricao;
    QString preco;
    QString ref;
};

// The detail fields of every label sheet, in this order.
enum LabelField { Barra, Descricao, Preco, Ref };

// A product and how many of its labels.
struct SheetRequest {
    int produto = 0;
    int quantidade = 1;
};

// The labels of these products, each repeated by its quantity, in the order asked: only
// products whose barcode is a valid GTIN of 13 or 8 digits; the price in the general
// number format ("12,5").
QList<Etiqueta> productsLabels(store::Database& banco, const QList<SheetRequest>& pedidos);

// The codes asked for that name no product, in the order asked.
QList<int> missingProducts(store::Database& banco, const QList<SheetRequest>& pedidos);

// One label for every product of the catalogue, by the same rule.
QList<Etiqueta> catalogueLabels(store::Database& banco);
// The thermal window's sheet: one label for every product, the price as money ("12,50"),
// whatever its barcode.
QList<Etiqueta> catalogueThermalLabels(store::Database& banco);

Rows labelRows(const QList<Etiqueta>& etiquetas);

}  // namespace reports
