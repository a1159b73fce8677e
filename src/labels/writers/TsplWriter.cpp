#include "labels/writers/TsplWriter.h"

#include "labels/CodePage.h"

namespace labels {

namespace {

QByteArray n(int value)
{
    return QByteArray::number(value);
}

// Normal, 270, 180, 90 as TSPL's clockwise degrees.
QByteArray rotation(int orientacao)
{
    static const char* r[] = {"0", "270", "180", "90"};
    return r[orientacao >= 0 && orientacao < 4 ? orientacao : 0];
}

const char* barcodeName(int tipo)
{
    static const char* names[] = {"EAN13", "EAN8", "25S", "25", "128", "39", "93", "UPCA", "CODA", "MSI", "11"};
    return names[tipo >= 0 && tipo < 11 ? tipo : 4];
}

}  // namespace

QByteArray TsplWriter::quoted(const QString& text) const
{
    // A quote inside the data is written as \["], the manual's escape.
    QByteArray bytes = encoded(text);
    bytes.replace("\"", "\\[\"]");
    return '"' + bytes + '"';
}

void TsplWriter::iniciarEtiqueta()
{
    if (config().velocidade >= 0)
        command("SPEED " + n(config().velocidade));
    command("DENSITY " + n(qBound(0, config().temperatura, 15)));
    command(QByteArray("DIRECTION ") + (config().origem == 2 ? "1" : "0"));
    command("REFERENCE " + n(dots(config().margemEsquerda)) + ",0");
    if (const int page = pageNo(config().paginaDeCodigo))
        command("CODEPAGE " + n(page));
    command(QByteArray("SET BACK ") + (config().backFeed ? "ON" : "OFF"));
    command("CLS");
}

void TsplWriter::imprimirTexto(const Texto& t)
{
    const QByteArray font = t.fonte.isEmpty() ? QByteArray("1") : encoded(t.fonte);
    command("TEXT " + n(dots(t.horizontal)) + "," + n(dots(t.vertical)) + ",\"" + font + "\","
            + rotation(t.orientacao) + "," + n(qMax(t.multiplicadorH, 1)) + "," + n(qMax(t.multiplicadorV, 1)) + ","
            + quoted(t.dado));
    if (t.reverso)
        command("REVERSE " + n(dots(t.horizontal)) + "," + n(dots(t.vertical)) + ","
                + n(dots(t.horizontal) + 12 * qMax(t.multiplicadorH, 1) * qMax(int(t.dado.size()), 1)) + ","
                + n(24 * qMax(t.multiplicadorV, 1)));
}

void TsplWriter::imprimirBarras(const Barras& b)
{
    command("BARCODE " + n(dots(b.horizontal)) + "," + n(dots(b.vertical)) + ",\"" + barcodeName(b.tipo) + "\","
            + n(dots(b.altura)) + "," + (b.exibeCodigo == 2 ? "0" : "1") + "," + rotation(b.orientacao) + ","
            + n(qMax(b.larguraFina, 1)) + "," + n(qMax(b.larguraLarga, 1)) + "," + quoted(b.dado));
}

void TsplWriter::imprimirCaixa(const Caixa& c)
{
    const int thickness = qMax(dots(c.espessuraHorizontal), dots(c.espessuraVertical));
    command("BOX " + n(dots(c.horizontal)) + "," + n(dots(c.vertical)) + "," + n(dots(c.horizontal + c.largura))
            + "," + n(dots(c.vertical + c.altura)) + "," + n(qMax(thickness, 1)));
}

void TsplWriter::imprimirLinha(const Linha& l)
{
    command("BAR " + n(dots(l.horizontal)) + "," + n(dots(l.vertical)) + "," + n(dots(l.largura)) + ","
            + n(qMax(dots(l.altura), 1)));
}

void TsplWriter::imprimir(int copias, int avanco)
{
    command("PRINT 1," + n(copias));
    if (avanco > 0)
        command("FEED " + n(dots(avanco)));
}

}  // namespace labels
