#pragma once

#include <QString>

#include <optional>

namespace labels {

// The label printer's settings of this workstation, kept in "configetq.xml" in the
// working folder. The model is remembered by its code, so adding or removing a model
// never switches a workstation to another template.
struct ConfigEtiquetadora {
    QString impressoraPorta = QStringLiteral("Generica");  // etq_impressora_porta
    std::optional<int> etiquetaModelo;                     // etq_etiqueta_modelo: a model's codigo
};

QString arquivoConfigEtq(const QString& workingFolder);
// The settings; the file is written with the defaults when there is none yet.
ConfigEtiquetadora lerConfigEtq(const QString& workingFolder);
// Writes the whole file; throws store::StoreError when it cannot.
void gravaConfigEtq(const QString& workingFolder, const ConfigEtiquetadora& config);

}  // namespace labels
