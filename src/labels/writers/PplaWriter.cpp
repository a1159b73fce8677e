#include "labels/writers/PplaWriter.h"

#include "labels/BarcodeLetters.h"

#include "store/helpers/Text.h"

#include <cmath>

namespace labels {

namespace {

const char stx = 2;

QByteArray digits(int value, int width)
{
    return store::zeros(value, width).toLatin1();
}

// One-character fields take 0-9 then A-Z for 10 and up.
char oneChar(int value)
{
    if (value < 0)
        return '0';
    if (value < 10)
        return char('0' + value);
    return char('A' + qMin(value - 10, 25));
}

}  // namespace

bool PplaWriter::metric() const
{
    return config().unidade == 0 || config().unidade == 3;
}

int PplaWriter::units(int value) const
{
    switch (config().unidade) {
    case 0: return value * 10;
    case 2: return int(std::lround(value * 100.0 / dotsPerInch()));
    default: return value;
    }
}

QByteArray PplaWriter::position(int vertical, int horizontal) const
{
    return digits(units(vertical), 4) + digits(units(horizontal), 4);
}

void PplaWriter::iniciarEtiqueta()
{
    command(QByteArray(1, stx) + (metric() ? "m" : "n"));
    if (config().backFeed)
        command(QByteArray(1, stx) + "f" + digits(220, 3));
    command(QByteArray(1, stx) + "L");
    command("H" + digits(config().temperatura, 2));
    if (config().velocidade >= 0)
        command(QByteArray("P") + oneChar(config().velocidade));
    command("D11");
    if (config().margemEsquerda > 0)
        command("C" + digits(units(config().margemEsquerda), 4));
}

void PplaWriter::imprimirTexto(const Texto& t)
{
    if (t.reverso)
        command("A5");
    command(QByteArray(1, oneChar(t.orientacao + 1)) + encoded(t.fonte.left(1)) + oneChar(qMax(t.multiplicadorH, 1))
            + oneChar(qMax(t.multiplicadorV, 1)) + digits(t.subFonte, 3) + position(t.vertical, t.horizontal)
            + encoded(t.dado));
    if (t.reverso)
        command("A2");
}

void PplaWriter::imprimirBarras(const Barras& b)
{
    char letter = pplaBarcodeLetter(b.tipo);
    if (b.exibeCodigo == 2)
        letter = char(std::tolower(letter));  // lower case: the bars without their digits
    command(QByteArray(1, oneChar(b.orientacao + 1)) + letter + oneChar(b.larguraLarga) + oneChar(b.larguraFina)
            + digits(units(b.altura), 3) + position(b.vertical, b.horizontal) + encoded(b.dado));
}

// B, width, height, the top and bottom edges' thickness, the sides': the horizontal edges
// take EspessuraHorizontal, as the script's box record and a line's height do.
void PplaWriter::imprimirCaixa(const Caixa& c)
{
    command("1X11000" + position(c.vertical, c.horizontal) + "B" + digits(units(c.largura), 3)
            + digits(units(c.altura), 3) + digits(units(c.espessuraHorizontal), 3)
            + digits(units(c.espessuraVertical), 3));
}

void PplaWriter::imprimirLinha(const Linha& l)
{
    command("1X11000" + position(l.vertical, l.horizontal) + "L" + digits(units(l.largura), 3)
            + digits(units(l.altura), 3));
}

void PplaWriter::imprimir(int copias, int avanco)
{
    command("Q" + digits(copias, 4));
    command("E");
    if (avanco > 0)
        command(QByteArray(1, stx) + "f" + digits(220 + units(avanco), 3));
}

}  // namespace labels
