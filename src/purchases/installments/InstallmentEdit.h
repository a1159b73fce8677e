#pragma once

#include "store/helpers/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace store {
class Database;
class Prompts;
}  // namespace store

namespace purchases {

inline const QString msgSemParcela = QStringLiteral("Não existe parcela para excluir !");
inline const QString perguntaApagarParcela = QStringLiteral("A parcela selecionada será excluída ?!");

// An installment as the editor saves it.
struct Installment {
    QString dup;
    QDate venc;
    store::Decimal valor;
    QString forma;
    bool pgto = false;
    int conta = 0;
    QString id;  // empty: none yet
};

// Which stored row the editor changes or deletes: its identifier, or, for a row that has
// none, its title and due date.
struct SelectedInstallment {
    QString id;
    QString dup;
    QDate venc;
};

// "&Salvar": a new installment (no selection) or the selected one changed. A row without
// identifier receives a new one. Returns the identifier written.
QString saveInstallment(store::Database& banco, int numero, Installment parcela,
                     const std::optional<SelectedInstallment>& selecionada);

// "DEL - Apagar": asks, then deletes the selected installment. False when nothing was deleted.
bool deleteInstallment(store::Database& banco, store::Prompts& prompts, int numero,
                  const std::optional<SelectedInstallment>& selecionada);

}  // namespace purchases
