#include "reports/engine/Renderer.h"

#include "reports/engine/BarcodeVector.h"
#include "reports/engine/Pager.h"

#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

namespace reports {

namespace {

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Draws bands on the device, millimetres turned into the device's dots.
class DrawingSink : public PageSink {
public:
    DrawingSink(QPagedPaintDevice& device, QPainter& painter, int pages, const QPointF& offset,
                const Progress& progress)
        : device_(device), painter_(painter), pages_(pages), offset_(offset), progress_(progress),
          dots_(device.logicalDpiX() / 25.4)
    {
    }

    void newPage(int number) override
    {
        if (number > 1)
            device_.newPage();
        fontKey_ = ~quint64(0);
        page_ = number;
        if (progress_)
            progress_(number, pages_);
    }

    void band(const Band& band, QPointF topLeft, const QStringList* row) override
    {
        origin_ = topLeft + offset_;
        row_ = row;
        for (const Element& element : band.elements)
            std::visit([this](const auto& e) { draw(e); }, element);
    }

private:
    QRectF dots(const QRectF& mm) const
    {
        return {(origin_.x() + mm.x()) * dots_, (origin_.y() + mm.y()) * dots_, mm.width() * dots_,
                mm.height() * dots_};
    }

    QString value(const QString& text, int field) const
    {
        if (field < 0)
            return text;
        return row_ && field < row_->size() ? row_->at(field) : QString();
    }

    // Sets the painter's font, which costs, only when it changes.
    void useFont(const Font& f)
    {
        const quint64 key = quint64(f.points * 100) * 2 + (f.bold ? 1 : 0);
        if (key == fontKey_)
            return;
        fontKey_ = key;
        auto it = fonts_.find(key);
        if (it == fonts_.end())
            it = fonts_.insert(key, qtFont(f));
        painter_.setFont(*it);
    }

    void text(const QRectF& box, const QString& s, const Font& f, Align align, bool clip)
    {
        if (s.isEmpty())
            return;
        useFont(f);
        painter_.drawText(dots(box), int(alignment(align)) | (clip ? 0 : Qt::TextDontClip), s);
    }

    void draw(const Text& t) { text(t.box, value(t.text, t.field), t.font, t.align, t.clip); }

    void draw(const PageNumber& p)
    {
        text(p.box, p.prefix + QStringLiteral("%1/%2").arg(page_).arg(pages_), p.font, p.align, false);
    }

    void draw(const Frame& f)
    {
        painter_.setPen(QPen(Qt::black, f.pen * dots_));
        painter_.setBrush(Qt::NoBrush);
        const QRectF r = dots(f.box);
        if (f.box.width() <= 0 || f.box.height() <= 0)
            painter_.drawLine(r.topLeft(), r.bottomRight());
        else
            painter_.drawRect(r);
    }

    void draw(const Picture& p)
    {
        if (p.image.isNull())
            return;
        QRectF r = dots(p.box);
        if (!p.stretch) {
            const QSizeF fitted = QSizeF(p.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            r = QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        painter_.drawImage(r, p.image);
    }

    void draw(const Barcode& b)
    {
        const BarcodeBars bars = barcodeBars(b.symbology, value(b.text, b.field));
        if (bars.empty() || bars.size.isEmpty())
            return;
        const QRectF r = dots(b.box);
        const double sx = r.width() / bars.size.width();
        const double sy = r.height() / bars.size.height();
        for (const QRectF& bar : bars.bars)
            painter_.fillRect(QRectF(r.x() + bar.x() * sx, r.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy),
                              Qt::black);
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    int pages_;
    QPointF offset_;
    const Progress& progress_;
    double dots_;
    int page_ = 0;
    QPointF origin_;
    const QStringList* row_ = nullptr;
    QHash<quint64, QFont> fonts_;
    quint64 fontKey_ = ~quint64(0);
};

}  // namespace

QFont qtFont(const Font& f)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    return font;
}

int render(const Report& report, const Rows& rows, QPagedPaintDevice& device, const Progress& progress)
{
    const int pages = countPages(report, rows.count ? rows.count() : 0);
    QPainter painter(&device);
    DrawingSink sink(device, painter, pages, report.page.offset, progress);
    Pager pager(report, sink);
    pager.start();
    if (rows.each)
        rows.each([&pager](const QStringList& row) { pager.detail(&row); });
    pager.finish();
    return pager.pages();
}

}  // namespace reports
