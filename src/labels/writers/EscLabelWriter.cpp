#include "labels/writers/EscLabelWriter.h"

#include "store/helpers/Text.h"

namespace labels {

namespace {

QByteArray digits(int value, int width)
{
    return store::zeros(qMax(value, 0), width).toLatin1();
}

// Normal, 270, 180, 90 as SBPL's counter-clockwise %0..%3.
char rotation(int orientacao)
{
    static const char r[] = {'0', '1', '2', '3'};
    return r[orientacao >= 0 && orientacao < 4 ? orientacao : 0];
}

QByteArray font(const QString& fonte)
{
    static const char* fonts[] = {"XM", "XU", "XS", "XM", "XB", "XL"};
    const int f = fonte.toInt();
    return fonts[f >= 1 && f <= 5 ? f : 0];
}

char barcodeType(int tipo)
{
    // EAN13 EAN8 STANDARD INTERLEAVED CODE128 CODE39 CODE93 UPCA CODABAR MSI CODE11 (none: 128)
    static const char t[] = {'3', '4', '5', '2', 'G', '1', 'C', '3', '0', 'A', 'G'};
    return t[tipo >= 0 && tipo < 11 ? tipo : 4];
}

// EAN and UPC: D draws the guide bars, BD the guide bars and the digits under them. The
// others: B, BD and D set the narrow/wide ratio, 1:3, 2:5 and 1:2.
QByteArray barcodeCommand(const Barras& b)
{
    const char type = barcodeType(b.tipo);
    if (type == '3' || type == '4')
        return b.exibeCodigo == 2 ? "D" : "BD";
    const int narrow = qMax(b.larguraFina, 1);
    const int wide = qMax(b.larguraLarga, 1);
    if (wide * 2 >= narrow * 6)
        return "B";
    if (wide * 2 >= narrow * 5)
        return "BD";
    return "D";
}

}  // namespace

void EscLabelWriter::place(int vertical, int horizontal, int orientacao)
{
    esc(QByteArray("%") + rotation(orientacao));
    esc("V" + digits(dots(vertical), 4));
    esc("H" + digits(dots(horizontal), 4));
}

void EscLabelWriter::setting(const QByteArray& text)
{
    esc("A");
    esc(text);
    esc("Z");
}

void EscLabelWriter::iniciarEtiqueta()
{
    // Speed and darkness are settings, each a stream of its own between ESC A and ESC Z.
    if (config().velocidade >= 0)
        setting("CS" + digits(config().velocidade, 2));
    setting("#E" + digits(qBound(1, config().temperatura, 5), 1));
    esc("A");
    // The base reference point: H and V offsets in four digits, positive without a sign.
    if (config().margemEsquerda > 0 || config().origem == 2)
        esc("A3H" + digits(dots(config().margemEsquerda), 4) + "V0000");
}

void EscLabelWriter::imprimirTexto(const Texto& t)
{
    place(t.vertical, t.horizontal, t.orientacao);
    esc("L" + digits(qMax(t.multiplicadorH, 1), 2) + digits(qMax(t.multiplicadorV, 1), 2));
    if (t.reverso)
        esc("(" + digits(dots(t.horizontal), 4) + "," + digits(dots(t.vertical), 4));
    command("\x1b" + font(t.fonte) + encoded(t.dado), {});
}

void EscLabelWriter::imprimirBarras(const Barras& b)
{
    place(b.vertical, b.horizontal, b.orientacao);
    command("\x1b" + barcodeCommand(b) + barcodeType(b.tipo) + digits(qMax(b.larguraFina, 1), 2)
                + digits(dots(b.altura), 3) + encoded(b.dado),
            {});
}

void EscLabelWriter::imprimirCaixa(const Caixa& c)
{
    place(c.vertical, c.horizontal, 0);
    esc("FW" + digits(qMax(dots(c.espessuraHorizontal), 1), 2) + digits(qMax(dots(c.espessuraVertical), 1), 2) + "V"
        + digits(dots(c.altura), 4) + "H" + digits(dots(c.largura), 4));
}

void EscLabelWriter::imprimirLinha(const Linha& l)
{
    place(l.vertical, l.horizontal, 0);
    esc("FW" + digits(qMax(dots(l.altura), 1), 2) + "H" + digits(dots(l.largura), 4));
}

void EscLabelWriter::imprimir(int copias, int avanco)
{
    esc("Q" + digits(copias, 6));
    if (avanco > 0)
        esc("OD" + digits(dots(avanco), 4));
    esc("Z");
}

}  // namespace labels
