#pragma once

#include "labels/writers/LabelWriter.h"

namespace labels {

// ESC/Label, SATO's SBPL: follows SATO's "SBPL Programming Reference" (ESC A..ESC Z, ESC V/H
// positions, ESC L expansion, ESC X fonts, ESC B barcodes, ESC FW lines and boxes, ESC Q
// copies). Commands follow one another with no separators, as the printer reads them.
class EscLabelWriter : public LabelWriter {
public:
    using LabelWriter::LabelWriter;
    void iniciarEtiqueta() override;
    void imprimirTexto(const Texto& t) override;
    void imprimirBarras(const Barras& b) override;
    void imprimirCaixa(const Caixa& c) override;
    void imprimirLinha(const Linha& l) override;
    void imprimir(int copias, int avanco) override;

private:
    void esc(const QByteArray& text) { command("\x1b" + text, {}); }
    void setting(const QByteArray& text);
    void place(int vertical, int horizontal, int orientacao);
};

}  // namespace labels
