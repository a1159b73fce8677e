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
enum CampoEtiqueta { Barra, Descricao, Preco, Ref };

// A product and how many of its labels.
struct PedidoFolha {
    int produto = 0;
    int quantidade = 1;
};

// The labels of these products, each repeated by its quantity, in the order asked: only
// products whose barcode is a valid GTIN of 13 or 8 digits; the price in the general
// number format ("12,5").
QList<Etiqueta> etiquetasDosProdutos(store::Database& banco, const QList<PedidoFolha>& pedidos);

// The codes asked for that name no product, in the order asked.
QList<int> produtosAusentes(store::Database& banco, const QList<PedidoFolha>& pedidos);

// One label for every product of the catalogue, by the same rule.
QList<Etiqueta> etiquetasDoCadastro(store::Database& banco);
// The thermal window's sheet: one label for every product, the price as money ("12,50"),
// whatever its barcode.
QList<Etiqueta> etiquetasTermicasDoCadastro(store::Database& banco);

Rows linhasEtiquetas(const QList<Etiqueta>& etiquetas);

}  // namespace reports
