#include "labels/writers/LayoutWriting.h"

namespace labels {

namespace {

struct Dispatch {
    LabelWriter& w;
    void operator()(const TextLayout& e) const { w.imprimirTexto(e.texto); }
    void operator()(const BarcodeLayout& e) const { w.imprimirBarras(e.barras); }
    void operator()(const BoxLayout& e) const { w.imprimirCaixa(e.caixa); }
    void operator()(const LineLayout& e) const { w.imprimirLinha(e.linha); }
};

}  // namespace

QByteArray writeLabelLayout(const LabelLayout& layout, int copias)
{
    const auto writer = writerFor(layout.configuracao());
    writer->iniciarEtiqueta();
    for (const ElementLayout& e : layout.elementos())
        std::visit(Dispatch{*writer}, e);
    writer->finalizarEtiqueta();
    writer->imprimir(copias, layout.configuracao().avanco);
    return writer->bytes();
}

}  // namespace labels
