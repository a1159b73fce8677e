#include "reports/purchases/StoreHeader.h"

#include "store/sql/Database.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDir>
#include <QSqlRecord>

namespace reports {

namespace {

constexpr double logoWidth = 39;
constexpr double logoHeight = 31;

}  // namespace

double pointsForLines(double lineHeight, double largest)
{
    // A line of the sans-serif face takes about 1.15 times its size; half points only.
    constexpr double mmPerPoint = 25.4 / 72;
    const double fits = std::floor(lineHeight / (mmPerPoint * 1.15) * 2) / 2;
    return std::clamp(fits, 5.0, largest);
}

void addCaptioned(QList<Element>& elements, QPointF at, const QString& caption, double captionWidth, Text value)
{
    elements.append(Text{QRectF(at, QSizeF(captionWidth, 3.6)), caption, {value.font.points < 9 ? 8 : value.font.points, true}});
    value.box.moveTopLeft(at + QPointF(captionWidth, 0));
    elements.append(value);
}

StoreHeader storeHeader(store::Database& banco, const QString& folder, double width, bool withRazao,
                        const QString& caption)
{
    const auto rows = banco.rows(QStringLiteral("SELECT fantasia, razao, endereco, bairro, cidade, uf, telefone "
                                                "FROM sistema ORDER BY codigo"));
    const QSqlRecord s = rows.isEmpty() ? QSqlRecord() : rows.first();
    StoreHeader h;
    const QImage logo(QDir(folder).filePath(QStringLiteral("logo.bmp")));
    h.elements.append(Picture{QRectF(0, 0, logoWidth, logoHeight), logo, true});
    const double left = logoWidth + 2;
    const double inner = width - left;
    h.elements.append(Frame{QRectF(left, 0, inner, logoHeight)});
    h.elements.append(Text{QRectF(left, 1, inner, 8.5), s.value(0).toString(), {20, true}, Align::Center});
    double y = 10;
    if (withRazao) {
        h.elements.append(Text{QRectF(left, y, inner, 4.5), s.value(1).toString(), {10, true}, Align::Center});
        y += 4.5;
    }
    const QStringList captions{"Endereço", "Bairro", "Cidade", "UF", "Fone(s)"};
    const double step = (logoHeight - 1 - y) / captions.size();
    const double points = pointsForLines(step, 10);
    for (int i = 0; i < captions.size(); ++i) {
        const QPointF at(left + 2, y + i * step);
        h.elements.append(Text{QRectF(at, QSizeF(20, step)), captions.at(i), {points, true}});
        h.elements.append(Text{QRectF(at + QPointF(21, 0), QSizeF(inner - 25, step)), s.value(i + 2).toString(), {points}});
    }
    const QString date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    h.elements.append(Text{QRectF(0, logoHeight + 1, width - 24, 4.5), caption, {10, true}, Align::Right});
    h.elements.append(Text{QRectF(width - 22, logoHeight + 1, 22, 4.5), date, {10}, Align::Right});
    h.height = logoHeight + 6;
    return h;
}

}  // namespace reports
