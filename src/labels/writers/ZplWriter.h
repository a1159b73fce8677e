#pragma once

#include "labels/writers/LabelWriter.h"

namespace labels {

// ZPL II: follows Zebra's "ZPL II Programming Guide" (^XA..^XZ, ^FO/^A/^FD/^FS fields,
// ^BY with the barcode commands, ^GB boxes and lines, ^PQ copies, ^CI code pages).
class ZplWriter : public LabelWriter {
public:
    using LabelWriter::LabelWriter;
    void iniciarEtiqueta() override;
    void imprimirTexto(const Texto& t) override;
    void imprimirBarras(const Barras& b) override;
    void imprimirCaixa(const Caixa& c) override;
    void imprimirLinha(const Linha& l) override;
    void imprimir(int copias, int avanco) override;

private:
    void line(const QByteArray& text) { command(text, "\n"); }
    QByteArray origin(int vertical, int horizontal) const;
    QByteArray fieldData(const QString& text) const;
};

}  // namespace labels
