#include "labels/ComponentSequence.h"

#include "labels/writers/LabelWriter.h"

namespace labels {

namespace {

ConfiguracaoEtiquetadora configuracao(const ModeloEtiqueta& m)
{
    ConfiguracaoEtiquetadora c;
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

void write(LabelWriter& w, const ModeloEtiqueta& m, const ElementoEtiqueta& e, const FontesDados& fontes)
{
    const int vertical = m.py + e.number("Vertical");
    const int horizontal = m.px + e.number("Horizontal");
    switch (e.number("operacao")) {
    case 0: {
        // ZPL names its fonts by letter; the others by number.
        const QString fonte = m.modelo == 3 ? e.text("fonte") : QString::number(e.number("fonte", 1));
        w.imprimirTexto({e.number("Orientacao"), fonte, e.number("MultiplicadorH"), e.number("MultiplicadorV"), vertical,
                         horizontal, dadoElemento(e, fontes), e.number("SubFonte"), e.flag("ImprimirReverso")});
        break;
    }
    case 1:
        w.imprimirBarras({e.number("Orientacao"), e.number("TipoBarras"), e.number("LarguraBarraLarga"),
                          e.number("LarguraBarraFina"), vertical, horizontal, dadoElemento(e, fontes),
                          e.number("AlturaCodBarras", 90), e.number("ExibeCodigo")});
        break;
    case 2:
        w.imprimirCaixa({vertical, horizontal, e.number("Largura"), e.number("Altura"), e.number("EspessuraVertical"),
                         e.number("EspessuraHorizontal"), 0});
        break;
    case 3: w.imprimirLinha({vertical, horizontal, e.number("Largura"), e.number("EspessuraHorizontal")}); break;
    default: break;
    }
}

}  // namespace

QByteArray componenteEtiqueta(const ModeloEtiqueta& modelo, const QList<ElementoEtiqueta>& elementos,
                              const FontesDados& fontes, int copias)
{
    const auto writer = writerFor(configuracao(modelo));
    writer->iniciarEtiqueta();
    for (const ElementoEtiqueta& e : elementos)
        write(*writer, modelo, e, fontes);
    writer->finalizarEtiqueta();
    writer->imprimir(copias, modelo.avanco);
    return writer->bytes();
}

}  // namespace labels
