#pragma once

#include "labels/writers/LabelWriter.h"

namespace labels {

// What sets PPLB and EPL2 apart: the code-page field of "I" and the barcode names.
struct EplDialect {
    const char* codePages[7];  // by ETQ_PaginaDeCodigo
    const char* barcodes[11];  // by TipoBarras
};

// The line-command languages of the Eltron family: N, q/Q, S, D, A, B, X, LO, P; one command
// a line, ended by LF; positions in dots.
class EplFamilyWriter : public LabelWriter {
public:
    EplFamilyWriter(const LabelPrinterSettings& config, const EplDialect& dialect)
        : LabelWriter(config), dialect_(dialect)
    {
    }
    void iniciarEtiqueta() override;
    void imprimirTexto(const Texto& t) override;
    void imprimirBarras(const Barras& b) override;
    void imprimirCaixa(const Caixa& c) override;
    void imprimirLinha(const Linha& l) override;
    void imprimir(int copias, int avanco) override;

private:
    void line(const QByteArray& text) { command(text, "\n"); }
    QByteArray quoted(const QString& text) const;
    const EplDialect& dialect_;
};

}  // namespace labels
