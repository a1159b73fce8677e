#include "labels/writers/ZplWriter.h"

namespace labels {

namespace {

QByteArray n(int value)
{
    return QByteArray::number(value);
}

// Normal, 270, 180, 90 as ZPL's N, B (270), I, R.
char orientation(int orientacao)
{
    static const char o[] = {'N', 'B', 'I', 'R'};
    return o[orientacao >= 0 && orientacao < 4 ? orientacao : 0];
}

// The barcode command by TipoBarras.
const char* barcodeCommand(int tipo)
{
    static const char* c[] = {"^BE", "^B8", "^BJ", "^B2", "^BC", "^B3", "^BA", "^BU", "^BK", "^BM", "^B1"};
    return c[tipo >= 0 && tipo < 11 ? tipo : 4];
}

// ^CI by the model's page. Zebra's printers hold code pages 850 (^CI13), 1250 (^CI31) and
// 1252 (^CI27) but not 437, 852 or 860: those go as UTF-8 (^CI28). Without a page the text
// is the workstation's ANSI page, 1252.
const char* codePageCommand(int pagina)
{
    static const char* ci[] = {"^CI27", "^CI28", "^CI13", "^CI28", "^CI28", "^CI31", "^CI27"};
    return ci[pagina > 0 && pagina < 7 ? pagina : 0];
}

bool utf8(int pagina)
{
    return pagina == 1 || pagina == 3 || pagina == 4;
}

}  // namespace

QByteArray ZplWriter::origin(int vertical, int horizontal) const
{
    return "^FO" + n(dots(horizontal)) + "," + n(dots(vertical));
}

QByteArray ZplWriter::fieldData(const QString& text) const
{
    // "^" and "~" would start commands inside the data: written as hexadecimal escapes.
    QByteArray bytes = utf8(config().paginaDeCodigo) ? text.toUtf8() : encoded(text);
    bytes.replace("_", "_5F").replace("^", "_5E").replace("~", "_7E");
    return "^FH^FD" + bytes + "^FS";
}

void ZplWriter::iniciarEtiqueta()
{
    line("^XA");
    line(codePageCommand(config().paginaDeCodigo));
    if (config().velocidade >= 0)
        line("^PR" + n(config().velocidade));
    line("~SD" + QByteArray::number(qBound(0, config().temperatura, 30)).rightJustified(2, '0'));
    line("^LH" + n(dots(config().margemEsquerda)) + ",0");
    if (config().origem == 1 || config().origem == 2)
        line(config().origem == 1 ? "^PON" : "^POI");
    // ~JSA: all the backfeed after printing; ~JSO: none (N would be the printer's 90 %).
    line(config().backFeed ? "~JSA" : "~JSO");
}

void ZplWriter::imprimirTexto(const Texto& t)
{
    // The font goes as the model names it; the multipliers scale a 10-dot cell.
    const QByteArray font = t.fonte.isEmpty() ? QByteArray("0") : encoded(t.fonte.left(1));
    line(origin(t.vertical, t.horizontal) + (t.reverso ? "^FR" : "") + "^A" + font + orientation(t.orientacao) + ","
         + n(10 * qMax(t.multiplicadorV, 1)) + "," + n(10 * qMax(t.multiplicadorH, 1)) + fieldData(t.dado));
}

void ZplWriter::imprimirBarras(const Barras& b)
{
    const int narrow = qMax(b.larguraFina, 1);
    const double ratio = b.larguraLarga > 0 ? qBound(2.0, double(b.larguraLarga) / narrow, 3.0) : 3.0;
    line("^BY" + n(narrow) + "," + QByteArray::number(ratio, 'f', 1) + "," + n(dots(b.altura)));
    line(origin(b.vertical, b.horizontal) + barcodeCommand(b.tipo) + orientation(b.orientacao) + ","
         + n(dots(b.altura)) + "," + (b.exibeCodigo == 2 ? "N" : "Y") + ",N" + fieldData(b.dado));
}

void ZplWriter::imprimirCaixa(const Caixa& c)
{
    const int thickness = qMax(dots(c.espessuraHorizontal), dots(c.espessuraVertical));
    line(origin(c.vertical, c.horizontal) + "^GB" + n(dots(c.largura)) + "," + n(dots(c.altura)) + ","
         + n(qMax(thickness, 1)) + ",B," + n(qBound(0, c.canto, 8)) + "^FS");
}

void ZplWriter::imprimirLinha(const Linha& l)
{
    const int height = qMax(dots(l.altura), 1);
    line(origin(l.vertical, l.horizontal) + "^GB" + n(dots(l.largura)) + "," + n(height) + "," + n(height)
         + "^FS");
}

void ZplWriter::imprimir(int copias, int avanco)
{
    line("^PQ" + n(copias));
    if (avanco > 0)
        line("^LT" + n(dots(avanco)));
    line("^XZ");
}

}  // namespace labels
