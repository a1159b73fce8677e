#pragma once

#include <QList>
#include <QString>

namespace store {
class Database;
}

namespace reports {

// A label-sheet model (`modetq`); empty numbers read 0. `posicao` is its place in the list.
struct Modetq {
    int codigo = 0;
    int posicao = 0;
    QString descricao;
    int margem_esquerda = 0;
    int margem_superior = 0;
    int distancia_lateral = 0;
    int distancia_vertical = 0;
    int qtde_colunas = 0;
    int largura = 0;
    int altura = 0;
    // Millimetres the whole sheet is moved right and down by, for a printer that shifts the page.
    double deslocamento_horizontal = 0;
    double deslocamento_vertical = 0;
};

inline const QString modeloManual = QStringLiteral("MANUAL");

// Every model, in table order.
QList<Modetq> labelModels(store::Database& banco);
// Appends a model; refuses "MANUAL" ("Mude a descrição do modelo!"). Its new code.
int saveLabelModel(store::Database& banco, const Modetq& modelo);

}  // namespace reports
