#pragma once

#include "purchases/express/ExpressScript.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace store {
struct Workspace;
}

namespace purchases::express {

inline const QString msgFaltaDados = QStringLiteral("Lançamento não pode ser efetivado, falta dados !");
inline const QString fornecedorIndefinido = QStringLiteral("NAO DEFINIDO - ALTERAR");

// The header as the window shows it and the entry line.
struct ExpressRow {
    int fornecedor = 0;
    QString documento;
    QDate emissao;
    store::Decimal frete;
    int produto = 0;
    PurchaseItemValues valores;
    // Item-edit mode ("Editar o produto"): the product's item is rewritten.
    bool edicao = false;
};

struct Lancamento {
    enum class Resultado {
        Recusado,     // `mensagem` says why; nothing written
        SemProduto,   // the product was deleted meanwhile: nothing written
        JaExiste,     // the product is item `item` already; nothing written
        Gravado,      // item `item` written
    };
    Resultado resultado = Resultado::Recusado;
    QString mensagem;
    int numero = 0;  // the purchase, once there is one
    int item = 0;
    bool compraNova = false;  // this click created the purchase
    QString script;           // the kept script's name, when one ran
};

// "Já existe o produto na compra! Item nro. N (NÃO SERÁ EDITADO)".
QString msgAlreadyExists(int item);

// "&Lançar ítem": consumes one movement value; creates the open express purchase (and a
// placeholder supplier for an unknown code) with the first item, then stages the item's
// statement in the kept script and runs it, and writes the purchase's totals, all in one
// transaction (a savepoint inside a caller's). Items only ever go into an open express
// purchase of that supplier and document; two workstations entering the first items of one
// document at once make one purchase. Throws StoreError with the engine's message; an item
// that failed leaves nothing, not even a new header.
Lancamento lancaritem(const store::Workspace& ws, const ExpressRow& linha,
                      const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace purchases::express
