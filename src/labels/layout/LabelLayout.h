#pragma once

#include "labels/writers/LabelWriter.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <variant>

namespace labels {

// Where an element lands: its size as the printer lays it out before turning it, the turn
// (clockwise degrees: 0, 90, 180, 270) and, in `area`, the rectangle it covers once turned.
// Sizes in dots; see LabelLayout::area for the rectangle's origin.
struct Placement {
    QSize tamanho;
    int rotacao = 0;
    QRect area;
};

struct TextLayout {
    Texto texto;  // in the model's terms, as the writers take it
    Placement colocacao;
    QSize celula;  // one character: advance and height in dots, multipliers applied
    bool negrito = false;
};

enum class Simbologia { Ean13, Ean8, Standard2de5, Interleaved2de5, Code128, Code39, Code93, UpcA, Codabar, Msi, Code11 };

struct BarcodeLayout {
    struct Barra {
        int x = 0;  // dots from the symbol's left edge
        int largura = 0;
    };
    Barras barras;  // in the model's terms
    Placement colocacao;
    Simbologia simbologia = Simbologia::Code128;
    int modulo = 1;         // the narrow bar, dots
    int largo = 2;          // the wide bar of the symbologies drawn by ratio, dots
    int alturaBarras = 0;   // dots
    bool legivel = true;    // the data printed under the bars
    int alturaLegivel = 0;  // dots the digits take under the bars
    QList<Barra> linhas;    // empty when the data does not encode in the symbology
};

struct BoxLayout {
    Caixa caixa;  // in the model's terms
    Placement colocacao;
    int espessuraHorizontal = 1;  // the top and bottom edges, dots
    int espessuraVertical = 1;    // the sides, dots
};

struct LineLayout {
    Linha linha;  // in the model's terms
    Placement colocacao;
};

using ElementLayout = std::variant<TextLayout, BarcodeLayout, BoxLayout, LineLayout>;

// A label as the printer will lay it out: its size and resolution and each element placed
// in dots, the turn applied. Every output draws from it: the language writers take the
// elements in the model's terms, the preview their places in dots. Positions and sizes are
// given in the configuration's unit (ETQ_Unidade); each element is placed where the
// configuration's language puts it (PPLA counts rows from the label's bottom edge, ZPL
// places a turned field by its top left corner, the others turn it about its origin).
class LabelLayout {
public:
    // `largura` and `altura` in the configuration's unit; 0 takes the elements' extent.
    LabelLayout(const LabelPrinterSettings& configuracao, int largura = 0, int altura = 0);

    void appendText(const Texto& texto);
    void addBarcode(const Barras& barras);
    void addBox(const Caixa& caixa);
    void appendLine(const Linha& linha);

    const LabelPrinterSettings& configuracao() const { return configuracao_; }
    const QList<ElementLayout>& elementos() const { return elementos_; }
    int dotsPerInchOf() const;
    double dotsPerMm() const;
    // A value in the configuration's unit, in dots.
    int pontos(int valor) const;
    // The label's width and height in dots.
    QSize tamanho() const;
    // Where the element lies on the label: dots from its top left corner.
    QRect area(const Placement& colocacao) const;
    static const Placement& placementOf(const ElementLayout& elemento);

private:
    Placement place(const QSize& tamanho, int vertical, int horizontal, int orientacao) const;
    void add(const ElementLayout& elemento);

    LabelPrinterSettings configuracao_;
    int largura_ = 0;
    int altura_ = 0;
    QList<ElementLayout> elementos_;
    int right_ = 1;   // the elements' extent, dots
    int extent_ = 1;
};

// The turn of an `Orientacao` (normal, 270, 180, 90) in clockwise degrees.
int rotationOf(int orientacao);

}  // namespace labels
