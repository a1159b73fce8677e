#pragma once

#include "labels/writers/LabelWriter.h"

namespace labels {

// PPLA, the Datamax DPL command set: follows the Datamax "DPL Programmer's Manual"
// (system commands after STX, label formatting records rfwvSSSYYYYXXXX).
class PplaWriter : public LabelWriter {
public:
    using LabelWriter::LabelWriter;
    void iniciarEtiqueta() override;
    void imprimirTexto(const Texto& t) override;
    void imprimirBarras(const Barras& b) override;
    void imprimirCaixa(const Caixa& c) override;
    void imprimirLinha(const Linha& l) override;
    void imprimir(int copias, int avanco) override;

private:
    // A position or size in the unit of the mode chosen (tenths of a mm or hundredths of an inch).
    int units(int value) const;
    QByteArray position(int vertical, int horizontal) const;
    bool metric() const;
};

}  // namespace labels
