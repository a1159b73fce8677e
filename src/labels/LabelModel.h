#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace store {
class Database;
}

namespace labels {

// A row of `etiquetas`: a label model and the printer settings it carries.
struct LabelModel {
    int codigo = 0;
    QString descricao;
    bool porScript = false;  // ETQ_Impressao_por_Script
    int py = 0;
    int px = 0;
    int unidade = 0;
    QString temperatura;  // as stored: the script writes it as it is
    int modelo = 0;
    int velocidade = -1;
    int paginaDeCodigo = 0;
    int avanco = 0;
    bool backFeed = false;
    int dpi = 0;
    int margemEsquerda = 0;
    int origem = 0;
    int largura = 0;  // ETQ_Largura, ETQ_Altura: the label's size in the model's unit
    int altura = 0;
};

// One element of a model joined with its data-field definition (`etiq1` + `etiq2`).
// Numbers are read leniently: a null or non-numeric value gives the caller's default.
class LabelElement {
public:
    explicit LabelElement(QSqlRecord row) : row_(std::move(row)) {}
    int number(const char* column, int fallback = 0) const;
    QString text(const char* column) const;
    bool flag(const char* column) const;
    QVariant value(const char* column) const;

private:
    QSqlRecord row_;
};

// The model of that code; throws store::StoreError when there is none.
LabelModel readModel(store::Database& banco, int codigo);
// Its elements, in the order they were stored.
QList<LabelElement> readElements(store::Database& banco, int codigo);

// The model list of the label window: code and name, by code.
struct ListedModel {
    int codigo = 0;
    QString descricao;
};
QList<ListedModel> listModels(store::Database& banco);
// "01 GONDOLA ...": the code in two digits, a space and the name.
QString modelText(const ListedModel& modelo);

}  // namespace labels
