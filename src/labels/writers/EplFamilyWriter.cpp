#include "labels/writers/EplFamilyWriter.h"

namespace labels {

namespace {

QByteArray n(int value)
{
    return QByteArray::number(value);
}

// Our orientations (normal, 270, 180, 90) as the family's clockwise rotations.
QByteArray rotation(int orientacao)
{
    static const char* r[] = {"0", "3", "2", "1"};
    return r[orientacao >= 0 && orientacao < 4 ? orientacao : 0];
}

}  // namespace

QByteArray EplFamilyWriter::quoted(const QString& text) const
{
    QByteArray bytes = encoded(text);
    bytes.replace("\\", "\\\\").replace("\"", "\\\"");
    return '"' + bytes + '"';
}

void EplFamilyWriter::iniciarEtiqueta()
{
    line("");  // ends whatever half command the printer was left with
    line("N");
    const int page = config().paginaDeCodigo;
    if (page > 0 && page < 7)
        line(QByteArray("I8,") + dialect_.codePages[page] + ",001");
    if (config().velocidade >= 0)
        line("S" + n(config().velocidade));
    line("D" + n(qBound(0, config().temperatura, 15)));
    line(config().backFeed ? "JF" : "JB");
    if (config().origem == 1 || config().origem == 2)
        line(config().origem == 1 ? "ZT" : "ZB");
    if (config().margemEsquerda > 0)
        line("R" + n(dots(config().margemEsquerda)) + ",0");
}

void EplFamilyWriter::imprimirTexto(const Texto& t)
{
    line("A" + n(dots(t.horizontal)) + "," + n(dots(t.vertical)) + "," + rotation(t.orientacao) + ","
         + encoded(t.fonte.isEmpty() ? QStringLiteral("1") : t.fonte) + "," + n(qMax(t.multiplicadorH, 1)) + ","
         + n(qMax(t.multiplicadorV, 1)) + "," + (t.reverso ? "R" : "N") + "," + quoted(t.dado));
}

void EplFamilyWriter::imprimirBarras(const Barras& b)
{
    const char* type = dialect_.barcodes[b.tipo >= 0 && b.tipo < 11 ? b.tipo : 4];
    line("B" + n(dots(b.horizontal)) + "," + n(dots(b.vertical)) + "," + rotation(b.orientacao) + "," + type + ","
         + n(qMax(b.larguraFina, 1)) + "," + n(qMax(b.larguraLarga, 2)) + "," + n(dots(b.altura)) + ","
         + (b.exibeCodigo == 2 ? "N" : "B") + "," + quoted(b.dado));
}

void EplFamilyWriter::imprimirCaixa(const Caixa& c)
{
    line("X" + n(dots(c.horizontal)) + "," + n(dots(c.vertical)) + ","
         + n(qMax(dots(c.espessuraHorizontal), dots(c.espessuraVertical))) + ","
         + n(dots(c.horizontal + c.largura)) + "," + n(dots(c.vertical + c.altura)));
}

void EplFamilyWriter::imprimirLinha(const Linha& l)
{
    line("LO" + n(dots(l.horizontal)) + "," + n(dots(l.vertical)) + "," + n(dots(l.largura)) + ","
         + n(dots(l.altura)));
}

void EplFamilyWriter::imprimir(int copias, int avanco)
{
    line("P" + n(copias));
    if (avanco > 0)
        line("f" + n(dots(avanco)));
}

}  // namespace labels
