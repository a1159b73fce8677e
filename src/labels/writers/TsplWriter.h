#pragma once

#include "labels/writers/LabelWriter.h"

namespace labels {

// TSPL: follows TSC's "TSPL/TSPL2 Programming Manual" (SIZE-less set-up with SPEED,
// DENSITY, DIRECTION, REFERENCE, CODEPAGE, CLS; TEXT, BARCODE, BOX, BAR; PRINT).
class TsplWriter : public LabelWriter {
public:
    using LabelWriter::LabelWriter;
    void iniciarEtiqueta() override;
    void imprimirTexto(const Texto& t) override;
    void imprimirBarras(const Barras& b) override;
    void imprimirCaixa(const Caixa& c) override;
    void imprimirLinha(const Linha& l) override;
    void imprimir(int copias, int avanco) override;

private:
    QByteArray quoted(const QString& text) const;
};

}  // namespace labels
