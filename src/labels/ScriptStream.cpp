#include "labels/ScriptStream.h"

#include "labels/BarcodeLetters.h"

#include "store/helpers/Text.h"

namespace labels {

namespace {

const QChar stx(2);
const QChar cr(13);

using store::zeros;

QString position(const ModeloEtiqueta& m, const ElementoEtiqueta& e)
{
    return zeros(m.py + e.number("Vertical"), 4) + zeros(m.px + e.number("Horizontal"), 4);
}

QString textRecord(const ModeloEtiqueta& m, const ElementoEtiqueta& e, const QString& dado)
{
    return QString::number(e.number("Orientacao") + 1) + e.text("fonte")
        + QString::number(e.number("MultiplicadorH", 1)) + QString::number(e.number("MultiplicadorV", 1))
        + zeros(e.number("SubFonte"), 3) + position(m, e) + dado + cr;
}

QString barcodeRecord(const ModeloEtiqueta& m, const ElementoEtiqueta& e, const QString& dado)
{
    return QString::number(e.number("Orientacao") + 1) + QLatin1Char(pplaBarcodeLetter(e.number("TipoBarras")))
        + QString::number(e.number("LarguraBarraLarga", 5)) + QString::number(e.number("LarguraBarraFina", 5))
        + zeros(e.number("AlturaCodBarras", 90), 3) + position(m, e) + dado + cr;
}

QString boxRecord(const ModeloEtiqueta& m, const ElementoEtiqueta& e)
{
    return QStringLiteral("1X11000") + position(m, e) + QLatin1Char('B') + zeros(e.number("Largura", 10), 4)
        + zeros(e.number("Altura", 10), 4) + zeros(e.number("EspessuraHorizontal", 3), 3)
        + zeros(e.number("EspessuraVertical", 3), 3) + cr;
}

QString lineRecord(const ModeloEtiqueta& m, const ElementoEtiqueta& e)
{
    return QStringLiteral("1X11000") + position(m, e) + QLatin1Char('L') + zeros(e.number("Largura", 10), 4)
        + zeros(e.number("EspessuraHorizontal", 3), 3) + cr;
}

// One element's record; an unknown kind writes none.
std::optional<QString> record(const ModeloEtiqueta& m, const ElementoEtiqueta& e, const FontesDados& fontes)
{
    switch (e.number("operacao")) {
    case 0: return textRecord(m, e, dadoElemento(e, fontes));
    case 1: return barcodeRecord(m, e, dadoElemento(e, fontes));
    case 2: return boxRecord(m, e);
    case 3: return lineRecord(m, e);
    default: return std::nullopt;
    }
}

}  // namespace

QString scriptEtiqueta(const ModeloEtiqueta& modelo, const QList<ElementoEtiqueta>& elementos,
                       const FontesDados& fontes, int copias)
{
    QStringList lines{stx + QStringLiteral("L") + cr};
    if (modelo.unidade == 0 || modelo.unidade == 3)
        lines << stx + QStringLiteral("m") + cr;
    else if (modelo.unidade == 1 || modelo.unidade == 2)
        lines << stx + QStringLiteral("n") + cr;
    lines << QStringLiteral("H") + modelo.temperatura << QStringLiteral("D11");
    for (const ElementoEtiqueta& e : elementos)
        if (const auto r = record(modelo, e, fontes))
            lines << *r;
    lines << stx + QStringLiteral("j") + cr << QStringLiteral("Q") + zeros(copias, 4) + cr
          << QStringLiteral("E") + cr << stx + QStringLiteral("f220") + cr << stx + QStringLiteral("Q") + cr;
    QString out;
    for (const QString& l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

}  // namespace labels
