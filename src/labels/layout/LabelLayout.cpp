#include "labels/layout/LabelLayout.h"

#include "labels/layout/BarcodeModules.h"
#include "labels/layout/FontCells.h"

#include <QTransform>

namespace labels {

namespace {

constexpr int ppla = 1;
constexpr int zpl = 3;

// The rectangle `size` covers turned `degrees` clockwise about `pivot` (a point of it),
// the pivot laid on `anchor`.
QRect turned(const QSize& size, int degrees, const QPointF& pivot, const QPoint& anchor)
{
    QTransform t;
    t.translate(anchor.x(), anchor.y());
    t.rotate(degrees);
    t.translate(-pivot.x(), -pivot.y());
    const QRectF r = t.mapRect(QRectF(QPointF(0, 0), QSizeF(size)));
    return QRect(QPoint(qRound(r.left()), qRound(r.top())), QSize(qRound(r.width()), qRound(r.height())));
}

// The digits under a symbol: about 2.5 mm, as the printers' own human-readable fonts.
int readableHeight(int dpi)
{
    return qRound(dpi * 2.5 / 25.4);
}

}  // namespace

int rotationOf(int orientacao)
{
    static const int degrees[] = {0, 270, 180, 90};
    return degrees[orientacao >= 0 && orientacao < 4 ? orientacao : 0];
}

LabelLayout::LabelLayout(const LabelPrinterSettings& configuracao, int largura, int altura)
    : configuracao_(configuracao), largura_(qMax(largura, 0)), altura_(qMax(altura, 0))
{
}

int LabelLayout::dotsPerInchOf() const
{
    return labels::dotsPerInchOf(configuracao_);
}

double LabelLayout::dotsPerMm() const
{
    return dotsPerInchOf() / 25.4;
}

int LabelLayout::pontos(int valor) const
{
    return labels::pontos(configuracao_, valor);
}

// PPLA's rows count up from the label's bottom edge and a field stands on its row: its
// places are kept from that edge (negative upwards) until the label's height is known.
Placement LabelLayout::place(const QSize& tamanho, int vertical, int horizontal, int orientacao) const
{
    const int rotacao = rotationOf(orientacao);
    const int x = pontos(horizontal) + pontos(configuracao_.margemEsquerda);
    const int y = pontos(vertical);
    Placement c{tamanho, rotacao, {}};
    if (configuracao_.modelo == ppla)
        c.area = turned(tamanho, rotacao, QPointF(0, tamanho.height()), QPoint(x, -y));
    else if (configuracao_.modelo == zpl)
        c.area = QRect(QPoint(x, y), rotacao % 180 ? tamanho.transposed() : tamanho);
    else
        c.area = turned(tamanho, rotacao, QPointF(0, 0), QPoint(x, y));
    return c;
}

void LabelLayout::appendText(const Texto& texto)
{
    const FontCell cell = fontCell(configuracao_, texto);
    const QSize size(cell.tamanho.width() * int(texto.dado.size()), cell.tamanho.height());
    add(TextLayout{texto, place(size, texto.vertical, texto.horizontal, texto.orientacao),
                                  cell.tamanho, cell.negrito});
}

void LabelLayout::addBarcode(const Barras& barras)
{
    BarcodeLayout b;
    b.barras = barras;
    const int tipo = barras.tipo >= 0 && barras.tipo < 11 ? barras.tipo : 4;
    b.simbologia = Simbologia(tipo);
    b.modulo = qMax(barras.larguraFina, 1);
    b.largo = qMax(barras.larguraLarga, b.modulo * 2);
    b.alturaBarras = qMax(pontos(barras.altura), 1);
    b.legivel = barras.exibeCodigo != 2;
    b.alturaLegivel = b.legivel ? readableHeight(dotsPerInchOf()) : 0;
    // The encoder's elements at the model's widths: by ratio a wide element takes the wide
    // width, otherwise each module the narrow one.
    const BarModules modules = barModules(tipo, barras.dado);
    const bool ratio = barcodeOfRatio(tipo);
    auto width = [&](int modulos) { return ratio ? (modulos > 1 ? b.largo : b.modulo) : modulos * b.modulo; };
    int x = 0;
    int module = 0;
    for (const auto& bar : modules.barras) {
        if (bar.inicio > module)  // the space before the bar
            x += width(bar.inicio - module);
        b.linhas.append({x, width(bar.largura)});
        x += width(bar.largura);
        module = bar.inicio + bar.largura;
    }
    const QSize size(qMax(x, 1), b.alturaBarras + b.alturaLegivel);
    b.colocacao = place(size, barras.vertical, barras.horizontal, barras.orientacao);
    add(b);
}

void LabelLayout::addBox(const Caixa& caixa)
{
    BoxLayout c;
    c.caixa = caixa;
    const int h = qMax(pontos(caixa.espessuraHorizontal), 1);
    const int v = qMax(pontos(caixa.espessuraVertical), 1);
    // PPLA and ESC/Label draw each pair of edges at its own thickness; the others one for all.
    const bool apart = configuracao_.modelo == ppla || configuracao_.modelo == 5;
    c.espessuraHorizontal = apart ? h : qMax(h, v);
    c.espessuraVertical = apart ? v : qMax(h, v);
    c.colocacao = place(QSize(qMax(pontos(caixa.largura), 1), qMax(pontos(caixa.altura), 1)), caixa.vertical,
                        caixa.horizontal, 0);
    add(c);
}

void LabelLayout::appendLine(const Linha& linha)
{
    add(LineLayout{
        linha, place(QSize(qMax(pontos(linha.largura), 1), qMax(pontos(linha.altura), 1)), linha.vertical,
                     linha.horizontal, 0)});
}

void LabelLayout::add(const ElementLayout& elemento)
{
    const QRect& a = placementOf(elemento).area;
    right_ = qMax(right_, a.x() + a.width());
    extent_ = qMax(extent_, configuracao_.modelo == ppla ? -a.y() : a.y() + a.height());
    elementos_.append(elemento);
}

const Placement& LabelLayout::placementOf(const ElementLayout& elemento)
{
    return std::visit([](const auto& e) -> const Placement& { return e.colocacao; }, elemento);
}

QSize LabelLayout::tamanho() const
{
    const int width = pontos(largura_);
    const int height = pontos(altura_);
    return {width > 0 ? width : right_, height > 0 ? height : extent_};
}

QRect LabelLayout::area(const Placement& colocacao) const
{
    if (configuracao_.modelo != ppla)
        return colocacao.area;
    return colocacao.area.translated(0, tamanho().height());
}

}  // namespace labels
