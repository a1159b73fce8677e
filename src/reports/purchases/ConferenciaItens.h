#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace store {
class Database;
}

namespace reports {

// One purchase item as the receiving slip lists it: the purchase's own values, else the
// invoice's (and the product's barcode before either).
struct ReceivingSlipItem {
    int item = 0;
    QString referencia;
    QString descricao;
    QString unidade;
    QString quantidade;  // as the purchase windows show it
    QString barras;
};

// What the goods received are counted against before posting: the purchase, its supplier
// and its items in item order.
struct ReceivingSlip {
    int numero = 0;
    QString documento;
    QDate data;
    QString fornecedor;  // code and name
    QList<ReceivingSlipItem> itens;
};

// The slip of purchase `numero`, its items read in one query. Throws store::StoreError when
// there is no such purchase ("Não há documento de compra p/imprimir !").
ReceivingSlip conferencia(store::Database& banco, int numero);

}  // namespace reports
