#pragma once

#include "labels/writers/LabelWriter.h"

#include <QSize>

namespace labels {

// One character of a text as the model's printer lays it out: its advance and height in
// dots, multipliers applied, and whether the printer's font is a bold face.
struct FontCell {
    QSize tamanho;
    bool negrito = false;
};

// The cell of `texto`'s font in the language and resolution of `config`, from the fonts'
// tables in each language's programming manual. A font the language lacks takes its first.
FontCell fontCell(const LabelPrinterSettings& config, const Texto& texto);

}  // namespace labels
