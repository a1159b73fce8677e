#include "labels/ScriptStream.h"

#include "labels/BarcodeLetters.h"
#include "labels/layout/ModelLayout.h"

#include "store/helpers/Text.h"

namespace labels {

namespace {

const QChar stx(2);
const QChar cr(13);

using store::zeros;

QString position(int vertical, int horizontal)
{
    return zeros(vertical, 4) + zeros(horizontal, 4);
}

// One element's record, its numbers as the model stores them.
struct Record {
    QString operator()(const TextLayout& e) const
    {
        const Texto& t = e.texto;
        return QString::number(t.orientacao + 1) + t.fonte + QString::number(t.multiplicadorH)
            + QString::number(t.multiplicadorV) + zeros(t.subFonte, 3) + position(t.vertical, t.horizontal) + t.dado
            + cr;
    }
    QString operator()(const BarcodeLayout& e) const
    {
        const Barras& b = e.barras;
        return QString::number(b.orientacao + 1) + QLatin1Char(pplaBarcodeLetter(b.tipo))
            + QString::number(b.larguraLarga) + QString::number(b.larguraFina) + zeros(b.altura, 3)
            + position(b.vertical, b.horizontal) + b.dado + cr;
    }
    QString operator()(const BoxLayout& e) const
    {
        const Caixa& c = e.caixa;
        return QStringLiteral("1X11000") + position(c.vertical, c.horizontal) + QLatin1Char('B')
            + zeros(c.largura, 4) + zeros(c.altura, 4) + zeros(c.espessuraHorizontal, 3)
            + zeros(c.espessuraVertical, 3) + cr;
    }
    QString operator()(const LineLayout& e) const
    {
        const Linha& l = e.linha;
        return QStringLiteral("1X11000") + position(l.vertical, l.horizontal) + QLatin1Char('L') + zeros(l.largura, 4)
            + zeros(l.altura, 3) + cr;
    }
};

}  // namespace

QString scriptLayout(const LabelModel& modelo, const LabelLayout& layout, int copias)
{
    QStringList lines{stx + QStringLiteral("L") + cr};
    if (modelo.unidade == 0 || modelo.unidade == 3)
        lines << stx + QStringLiteral("m") + cr;
    else if (modelo.unidade == 1 || modelo.unidade == 2)
        lines << stx + QStringLiteral("n") + cr;
    lines << QStringLiteral("H") + modelo.temperatura << QStringLiteral("D11");
    for (const ElementLayout& e : layout.elementos())
        lines << std::visit(Record{}, e);
    lines << stx + QStringLiteral("j") + cr << QStringLiteral("Q") + zeros(copias, 4) + cr
          << QStringLiteral("E") + cr << stx + QStringLiteral("f220") + cr << stx + QStringLiteral("Q") + cr;
    QString out;
    for (const QString& l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

QString labelScript(const LabelModel& modelo, const QList<LabelElement>& elementos,
                       const DataSources& fontes, int copias)
{
    return scriptLayout(modelo, labelLayout(modelo, elementos, fontes), copias);
}

}  // namespace labels
