#pragma once

#include <QDate>
#include <QString>

namespace store {
class Database;
}

namespace purchases::express {

inline const QString msgDocumentoFechado = QStringLiteral("Este documento já foi lançado e fechado !");
// Its stock is counted already: a reversal after an edit would take back other quantities.
inline const QString msgCompraBaixada =
    QStringLiteral("Esta compra expressa já foi baixada. Estorne-a antes de alterar seus ítens !");
inline const QString msgOutraCompra =
    QStringLiteral("Este documento pertence a uma compra importada de NF-e e não pode ser alterado aqui !");
inline const QString msgDocumentoLongo = QStringLiteral("O documento tem no máximo 10 caracteres !");

// The lock under which a supplier's express document is found or created.
constexpr int travaDocumentoExpresso = 1;

// compra.documento's width: a longer text would be cut when written and never found again.
constexpr int larguraDocumento = 10;

// What the supplier and document typed name: a new purchase, the open express purchase
// that receives the items, or one that may not be touched here (`recusa` says why).
struct DocumentoExpresso {
    int numero = 0;  // the open express purchase, 0 when new or refused
    QDate emissao;
    QString recusa;

    bool novo() const { return numero == 0 && recusa.isEmpty(); }
};

DocumentoExpresso documentoExpresso(store::Database& banco, int fornecedor, const QString& documento);

}  // namespace purchases::express
