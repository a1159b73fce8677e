#include "labels/layout/ModelLayout.h"

#include <cmath>

namespace labels {

namespace {

constexpr int zpl = 3;

// Script mode writes its numbers as stored: the printer reads them in the unit its unit
// line set, tenths of a millimetre (lines "m") or hundredths of an inch.
LabelPrinterSettings scriptConfig(const LabelModel& m)
{
    LabelPrinterSettings c;
    c.modelo = 1;
    c.unidade = m.unidade == 0 || m.unidade == 3 ? 3 : 1;
    c.dpi = m.dpi;
    return c;
}

// The model's stored size (in its own unit) in the script's unit.
int scriptSize(const LabelModel& m, int value)
{
    switch (m.unidade) {
    case 0: return value * 10;
    case 2: return int(std::lround(value * 100.0 / dotsPerInchOf(scriptConfig(m))));
    default: return value;
    }
}

void addComponent(LabelLayout& layout, const LabelModel& m, const LabelElement& e, const DataSources& fontes)
{
    const int vertical = m.py + e.number("Vertical");
    const int horizontal = m.px + e.number("Horizontal");
    switch (e.number("operacao")) {
    case 0: {
        // ZPL names its fonts by letter; the others by number.
        const QString fonte = m.modelo == zpl ? e.text("fonte") : QString::number(e.number("fonte", 1));
        layout.appendText({e.number("Orientacao"), fonte, e.number("MultiplicadorH"), e.number("MultiplicadorV"),
                              vertical, horizontal, elementData(e, fontes), e.number("SubFonte"),
                              e.flag("ImprimirReverso")});
        break;
    }
    case 1:
        layout.addBarcode({e.number("Orientacao"), e.number("TipoBarras"), e.number("LarguraBarraLarga"),
                               e.number("LarguraBarraFina"), vertical, horizontal, elementData(e, fontes),
                               e.number("AlturaCodBarras", 90), e.number("ExibeCodigo")});
        break;
    case 2:
        layout.addBox({vertical, horizontal, e.number("Largura"), e.number("Altura"),
                              e.number("EspessuraVertical"), e.number("EspessuraHorizontal"), 0});
        break;
    case 3: layout.appendLine({vertical, horizontal, e.number("Largura"), e.number("EspessuraHorizontal")}); break;
    default: break;
    }
}

void addScript(LabelLayout& layout, const LabelModel& m, const LabelElement& e, const DataSources& fontes)
{
    const int vertical = m.py + e.number("Vertical");
    const int horizontal = m.px + e.number("Horizontal");
    switch (e.number("operacao")) {
    case 0:
        layout.appendText({e.number("Orientacao"), e.text("fonte"), e.number("MultiplicadorH", 1),
                              e.number("MultiplicadorV", 1), vertical, horizontal, elementData(e, fontes),
                              e.number("SubFonte"), false});
        break;
    case 1:
        // The script's records always carry the digits (an upper-case letter).
        layout.addBarcode({e.number("Orientacao"), e.number("TipoBarras"), e.number("LarguraBarraLarga", 5),
                               e.number("LarguraBarraFina", 5), vertical, horizontal, elementData(e, fontes),
                               e.number("AlturaCodBarras", 90), 1});
        break;
    case 2:
        layout.addBox({vertical, horizontal, e.number("Largura", 10), e.number("Altura", 10),
                              e.number("EspessuraVertical", 3), e.number("EspessuraHorizontal", 3), 0});
        break;
    case 3:
        layout.appendLine({vertical, horizontal, e.number("Largura", 10), e.number("EspessuraHorizontal", 3)});
        break;
    default: break;
    }
}

}  // namespace

LabelPrinterSettings modelSettings(const LabelModel& m)
{
    LabelPrinterSettings c;
    c.modelo = m.modelo;
    c.unidade = m.unidade;
    bool ok = false;
    const int temperatura = m.temperatura.trimmed().toInt(&ok);
    c.temperatura = ok ? temperatura : 0;
    c.velocidade = m.velocidade;
    c.paginaDeCodigo = m.paginaDeCodigo;
    c.avanco = m.avanco;
    c.backFeed = m.backFeed;
    c.dpi = m.dpi;
    c.margemEsquerda = m.margemEsquerda;
    c.origem = m.origem;
    return c;
}

LabelLayout labelLayout(const LabelModel& modelo, const QList<LabelElement>& elementos,
                           const DataSources& fontes)
{
    if (modelo.porScript) {
        LabelLayout layout(scriptConfig(modelo), scriptSize(modelo, modelo.largura), scriptSize(modelo, modelo.altura));
        for (const LabelElement& e : elementos)
            addScript(layout, modelo, e, fontes);
        return layout;
    }
    LabelLayout layout(modelSettings(modelo), modelo.largura, modelo.altura);
    for (const LabelElement& e : elementos)
        addComponent(layout, modelo, e, fontes);
    return layout;
}

}  // namespace labels
