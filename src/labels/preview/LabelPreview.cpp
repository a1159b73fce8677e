#include "labels/preview/LabelPreview.h"

#include "store/sql/StoreError.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace labels {

namespace {

// A picture of 100 million pixels would take 400 MB: no label printer's label comes near
// (a 4-inch head at 600 dpi is 2400 dots wide).
constexpr qint64 maxPixels = 40'000'000;
constexpr int maxSide = 32'000;

// Thermal printers' fonts are fixed-pitch: a monospaced face stretched to each cell.
QFont cellFont(int height, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qMax(height, 1));
    font.setBold(bold);
    return font;
}

// `text` filling `box`: its height by the font's size, its width by stretching.
void drawText(QPainter& p, const QRectF& box, const QString& text, int cellHeight, bool bold, Qt::Alignment align)
{
    if (text.isEmpty() || box.width() <= 0)
        return;
    const QFont font = cellFont(cellHeight, bold);
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= 0)
        return;
    const double stretch = align == Qt::AlignLeft ? box.width() / natural : qMin(1.0, box.width() / natural);
    p.save();
    p.setFont(font);
    p.translate(box.left(), box.top());
    p.scale(stretch, 1);
    p.drawText(QRectF(0, 0, box.width() / stretch, box.height()), int(align | Qt::AlignVCenter) | Qt::TextDontClip,
               text);
    p.restore();
}

// Each element's painter is set so that its unturned box is (0, 0, width, height).
class Drawer {
public:
    explicit Drawer(QPainter& p) : p_(p) {}

    void operator()(const TextLayout& e) const
    {
        const QRectF box(QPointF(0, 0), QSizeF(e.colocacao.tamanho));
        if (e.texto.reverso) {
            p_.fillRect(box, Qt::black);
            p_.setPen(Qt::white);
        }
        drawText(p_, box, e.texto.dado, e.celula.height(), e.negrito, Qt::AlignLeft);
        p_.setPen(Qt::black);
    }

    void operator()(const BarcodeLayout& e) const
    {
        for (const auto& bar : e.linhas)
            p_.fillRect(QRect(bar.x, 0, bar.largura, e.alturaBarras), Qt::black);
        if (e.legivel && e.alturaLegivel > 0)
            drawText(p_, QRectF(0, e.alturaBarras, e.colocacao.tamanho.width(), e.alturaLegivel), e.barras.dado,
                     e.alturaLegivel, false, Qt::AlignHCenter);
    }

    void operator()(const BoxLayout& e) const
    {
        const int w = e.colocacao.tamanho.width();
        const int h = e.colocacao.tamanho.height();
        const int th = qMin(e.espessuraHorizontal, h);
        const int tv = qMin(e.espessuraVertical, w);
        p_.fillRect(QRect(0, 0, w, th), Qt::black);
        p_.fillRect(QRect(0, h - th, w, th), Qt::black);
        p_.fillRect(QRect(0, 0, tv, h), Qt::black);
        p_.fillRect(QRect(w - tv, 0, tv, h), Qt::black);
    }

    void operator()(const LineLayout& e) const { p_.fillRect(QRect(QPoint(0, 0), e.colocacao.tamanho), Qt::black); }

private:
    QPainter& p_;
};

}  // namespace

QImage labelPreview(const LabelLayout& layout)
{
    const QSize size = layout.tamanho();
    if (size.width() > maxSide || size.height() > maxSide || qint64(size.width()) * size.height() > maxPixels)
        throw store::StoreError(QStringLiteral("Etiqueta grande demais para a prévia: %1 x %2 mm")
                                    .arg(qRound(size.width() / layout.dotsPerMm()))
                                    .arg(qRound(size.height() / layout.dotsPerMm())));
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int perMetre = int(std::lround(layout.dotsPerMm() * 1000));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    QPainter p(&image);
    p.setPen(Qt::black);
    const Drawer draw(p);
    for (const ElementLayout& e : layout.elementos()) {
        const Placement& c = LabelLayout::placementOf(e);
        const QRect area = layout.area(c);
        // The unturned box turned about its centre lands on the element's area.
        p.save();
        p.setClipRect(area);
        p.translate(area.x() + area.width() / 2.0, area.y() + area.height() / 2.0);
        p.rotate(c.rotacao);
        p.translate(-c.tamanho.width() / 2.0, -c.tamanho.height() / 2.0);
        std::visit(draw, e);
        p.restore();
    }
    return image;
}

}  // namespace labels
