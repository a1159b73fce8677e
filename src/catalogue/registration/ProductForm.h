#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace store {
class Database;
}

namespace catalogue {

// A product as the registration window holds it: every value as its field shows it
// (numbers with a decimal comma), named after the column it is stored in. `codigo` is
// empty for a product not yet stored.
struct ProductForm {
    QString codigo;
    QString similar, ref, descricao, un, barra, marca, linha;
    QString qtde, custo, venda, minimo, medio;
    int origem = 0;
    QString ncm, CEST, codigo_anp;
    bool balanca = false;
    QString validade, complemento1, complemento2, prateleira, box, comissao, desconto;
    QString ref1, ref2, ref3, ref4;
    QString cfop, CST_CSOSN_ICMS, cstpis_cofins, cstipi, pis, cofins, ipi, Qtde_Trib, UN_Trib;
    QString vBCSTRet, vICMSSTRet, pST, codigo_grupo;
    QString obs;  // the notes memo, kept in a file of its own
    // The stock as stored when the form was filled: a save that would change the stock is
    // refused when another workstation changed it meanwhile.
    std::optional<double> qtdeLida;
    // Every number column as stored when the form was read (lower-case names). A field still
    // showing its value keeps the stored number whole, whatever decimals the field shows.
    QHash<QString, double> numerosLidos;
};

// Drops control characters (terminal escapes, bells) a field may hold, pasted into the
// window; the notes keep their line breaks.
void stripControls(ProductForm& form);

// The stored number of `column` while its field still shows it; nothing once it was changed.
std::optional<double> keptValue(const ProductForm& form, const QString& column);

// The decimals the window shows a number column with; 0 for a column that is no number.
int shownDecimals(const QString& column);

// The text shows the stored number: the same value, or that value rounded to `casas`
// decimals, whichever way a half was rounded.
bool shownText(double guardado, const QString& texto, int casas);

// The form field stored in `column`; null for a column the form has no text field for
// (origem, balanca).
QString ProductForm::*textField(const QString& column);

// The stored product as the window shows it; nothing when there is no such product. The
// notes are not read here (they live in a file).
std::optional<ProductForm> readProduct(store::Database& banco, int codigo);

}  // namespace catalogue
