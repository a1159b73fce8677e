#pragma once

#include <QString>

namespace store {

class Database;

// The workstation's row of the local table `path`.
struct PathSettings {
    QString dados;
    bool local = false;
    bool preview = false;
    QString ipserver;
    QString hostserver;
    QString banco;
    QString portabanco;
    QString user;
    QString pw;
    QString portaEtiquetadora;
    int modeloEtiquetadora = 0;
    bool alterarQtdeProduto = false;
    QString taNomeImpressora80mm;
    QString pastaNfeCompra;
    // This workstation prints DANFEs as simplified DANFE labels on its label printer, with
    // the label model `danfeModeloEtiqueta` (a code of `etiquetas`).
    bool danfeNaEtiquetadora = false;
    int danfeModeloEtiqueta = 0;

    static PathSettings read(Database& dblocal);
};

// Adds path.pasta_nfe_compra when missing; any failure is ignored.
void addPurchaseNfeFolder(Database& dblocal);
// Adds path.danfe_na_etiquetadora and path.danfe_modelo_etiqueta when missing.
void addDanfeNaEtiquetadora(Database& dblocal);
// The folder the last invoice was chosen from, for the next choice; false when it was
// not kept.
constexpr int larguraPastaNfeCompra = 100;
bool writePurchaseNfeFolder(Database& dblocal, const QString& pasta);
// Whether this workstation prints DANFEs on its label printer, and with which label model.
void saveDanfeOnLabelPrinter(Database& dblocal, bool naEtiquetadora, int modelo);

}  // namespace store
