#include "reports/danfe/DanfeCells.h"

namespace reports::danfe {

void Cells::campo(double x, double y, double w, const QString& rotulo, const QString& valor, Align align, double h)
{
    moldura(QRectF(x, y, w, h));
    texto(QRectF(x + 0.6, y + 0.3, w - 1.2, 2.4), rotulo, Font{5});
    texto(QRectF(x + 0.6, y + h - 4.1, w - 1.2, 3.8), valor, Font{7.5}, align);
}

void Cells::grupo(double y, const QString& titulo)
{
    texto(QRectF(0, y + 0.6, larguraUtil, 2.8), titulo, Font{6, true});
}

void Cells::texto(const QRectF& box, const QString& texto, Font font, Align align)
{
    if (!texto.isEmpty())
        band_.elements.append(Text{box, texto, font, align});
}

}  // namespace reports::danfe
