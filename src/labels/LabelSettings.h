#pragma once

#include "labels/LabelModel.h"

#include <QList>
#include <QString>

#include <optional>

namespace labels {

// The label printer's settings of this workstation, kept in "configetq.xml" in the
// working folder. The model is remembered by its code (`etq_etiqueta_codigo`), so adding
// or removing a model never switches a workstation to another template. Older stores
// kept only its position in the model list (`etq_etiqueta_modelo`, from 1): that is
// still written beside the code, and read when a file has no code.
struct ConfigEtiquetadora {
    QString impressoraPorta = QStringLiteral("Generica");  // etq_impressora_porta
    std::optional<int> etiquetaModelo;                     // etq_etiqueta_codigo: a model's codigo
    std::optional<int> posicaoModelo;                      // etq_etiqueta_modelo: its list position
    bool codigoGravado = false;  // the file holds a code: its position is for older programs only
};

// The code of the model the settings choose in `lista`: by code, or by position in a file
// an older store wrote; the only model when a store has just one. 0 when none.
int configuredModel(const ConfigEtiquetadora& config, const QList<ListedModel>& lista);

QString labelSettingsFile(const QString& workingFolder);
// The settings; the file is written with the defaults when there is none yet.
ConfigEtiquetadora readLabelSettings(const QString& workingFolder);
// Writes the whole file; throws store::StoreError when it cannot.
void writeLabelSettings(const QString& workingFolder, const ConfigEtiquetadora& config);

}  // namespace labels
