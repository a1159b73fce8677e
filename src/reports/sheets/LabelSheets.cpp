#include "reports/sheets/LabelSheets.h"

#include "reports/sheets/Etiqueta.h"
#include "store/helpers/Rounding.h"

namespace reports {

namespace {

const QSizeF a4(210, 297);

// A share of a model's size, rounded to whole pixels (halves to even), in millimetres.
double share(double factor, int pixels)
{
    return store::roundAbnt(factor * pixels, 0) * pixelMm;
}

double points(double factor, int pixels)
{
    return store::roundAbnt(factor * pixels, 0);
}

// A box of one text line of `pt` points, when only its top, left and width are given.
QRectF line(double left, double top, double width, double pt)
{
    return {left, top, width, pt * 0.3528 * 1.4};
}

Page sheetPage(const Modetq& m, double bottom)
{
    Page page;
    page.size = a4;
    page.margins = QMarginsF(m.margem_esquerda, m.margem_superior, m.margem_esquerda, bottom);
    page.columns = std::max(1, m.qtde_colunas);
    page.columnSpacing = m.distancia_lateral;
    return page;
}

}  // namespace

Report Tqretiqueta(const Modetq& m, const QString& fantasia)
{
    const int W = m.largura;
    const int H = m.altura;
    Report r;
    r.page = sheetPage(m, m.margem_superior);
    r.detail.height = (m.distancia_vertical + H) * pixelMm;
    const double nameTop = share(0.0281, H), nameLeft = share(0.0203, W), nameHeight = share(0.1197, H);
    const Font nameFont{points(0.029, W), false};
    const Font descFont{points(0.0232, W), false};
    const Font digitsFont{points(0.0348, W), false};
    const double refTop = share(0.2746, H);
    const double digitsTop = share(0.8239, H), digitsHeight = share(0.1408, H);
    r.detail.elements = {
        Frame{QRectF(0, 0, W * pixelMm, H * pixelMm)},
        Text{QRectF(nameLeft, nameTop, share(0.9563, W), nameHeight), fantasia, nameFont, Align::Center},
        Text{QRectF(nameLeft, share(0.1549, H), share(0.8808, W), nameHeight), {}, descFont, Align::Left, Descricao},
        Text{QRectF(share(0.1424, W), refTop, share(0.1744, W), share(0.1056, H)), QStringLiteral("Referência"),
             {descFont.points, true}},
        Text{QRectF(share(0.3226, W), refTop, share(0.3052, W), nameHeight), {}, nameFont, Align::Left, Ref},
        Barcode{QRectF(share(0.1162, W), share(0.4084, H), share(0.7848, W), share(0.3732, H)), {}, Barra},
        Text{QRectF(share(0.029, W), digitsTop, share(0.4912, W), digitsHeight), {}, digitsFont, Align::Left, Barra},
        Text{QRectF(share(0.5813, W), digitsTop, share(0.0639, W), digitsHeight), QStringLiteral("R$"),
             {digitsFont.points, true}},
        Text{QRectF(share(0.6773, W), digitsTop, share(0.3139, W), digitsHeight), {}, digitsFont, Align::Left, Preco},
    };
    return r;
}

Report Tqretiquetapqn(const Modetq& m)
{
    Report r;
    r.page = sheetPage(m, 0);
    r.page.columnWidth = 52.4;
    r.detail.height = 32.8;
    r.detail.elements = {
        Text{line(1.9, 4.5, 40.5, 6), {}, {6}, Align::Left, Descricao},
        Barcode{QRectF(1.9, 8.5, 153 * pixelMm, 60 * pixelMm), {}, Barra},
        Text{line(1.9, 24.9, 21.7, 6), {}, {6}, Align::Left, Ref},
        Text{line(23.8, 24.9, 3.2, 6), QStringLiteral("R$"), {6, true}, Align::Left, -1, false},
        Text{line(27.0, 24.9, 15.3, 7), {}, {7}, Align::Left, Preco},
    };
    return r;
}

Report Tqretiquetas()
{
    Report r;
    r.page.size = a4;
    r.page.margins = QMarginsF(5, 5, 5, 5);
    r.page.columns = 2;
    r.page.columnWidth = 100.0;
    r.detail.height = 30.7;
    r.detail.elements = {
        Frame{QRectF(1.3, 1.3, 97.1, 27.5)},
        Text{line(2.9, 3.4, 93.4, 16), {}, {16, true}, Align::Left, Descricao},
        Text{line(3.4, 21.2, 42.9, 12), {}, {12}, Align::Left, Barra},
        Text{line(47.9, 17.2, 49.7, 24), {}, {24, true}, Align::Right, Preco},
        Text{line(92.3, 11.1, 5.0, 10), QStringLiteral("R$"), {10, true}, Align::Right, -1, false},
    };
    return r;
}

Report ajustaetq(const Modetq& modelo, const QString& fantasia, int inicio)
{
    Report r = modelo.posicao != 1 && modelo.largura > 0 ? Tqretiqueta(modelo, fantasia) : Tqretiquetapqn(modelo);
    r.skippedDetails = std::max(0, inicio - 1);
    r.page.offset = QPointF(modelo.deslocamento_horizontal, modelo.deslocamento_vertical);
    return r;
}

}  // namespace reports
