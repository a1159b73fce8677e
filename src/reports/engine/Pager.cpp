#include "reports/engine/Pager.h"

namespace reports {

Pager::Pager(const Report& report, PageSink& sink) : report_(report), sink_(sink) {}

void Pager::start()
{
    openPage();
    for (int i = 0; i < report_.skippedDetails; ++i)
        detail(nullptr);
}

const Band& Pager::footer() const
{
    return page_ == 1 && !report_.firstPageFooter.empty() ? report_.firstPageFooter : report_.pageFooter;
}

double Pager::bottom() const
{
    return report_.page.size.height() - report_.page.margins.bottom() - footer().height;
}

double Pager::columnWidth() const
{
    const Page& p = report_.page;
    if (p.columnWidth > 0)
        return p.columnWidth;
    const double printable = p.size.width() - p.margins.left() - p.margins.right();
    return (printable - p.columnSpacing * (p.columns - 1)) / p.columns;
}

void Pager::openPage()
{
    ++page_;
    sink_.newPage(page_);
    y_ = report_.page.margins.top();
    const double left = report_.page.margins.left();
    if (!report_.pageHeader.empty()) {
        sink_.band(report_.pageHeader, {left, y_}, nullptr);
        y_ += report_.pageHeader.height;
    }
    if (page_ == 1 && !report_.title.empty()) {
        sink_.band(report_.title, {left, y_}, nullptr);
        y_ += report_.title.height;
    }
    if (!report_.columnHeader.empty()) {
        sink_.band(report_.columnHeader, {left, y_}, nullptr);
        y_ += report_.columnHeader.height;
    }
    column_ = 0;
}

void Pager::closePage()
{
    if (!footer().empty())
        sink_.band(footer(), {report_.page.margins.left(), bottom()}, nullptr);
}

void Pager::detail(const QStringList* row)
{
    const Band& band = report_.detail;
    // A detail taller than the page still gets a page of its own rather than none.
    if (column_ == 0 && y_ + band.height > bottom() + 1e-6 && y_ > report_.page.margins.top() + 1e-6) {
        closePage();
        openPage();
    }
    const double x = report_.page.margins.left() + column_ * (columnWidth() + report_.page.columnSpacing);
    if (row)
        sink_.band(band, {x, y_}, row);
    if (++column_ == std::max(1, report_.page.columns)) {
        column_ = 0;
        y_ += band.height;
    }
}

void Pager::finish()
{
    if (column_ != 0) {
        column_ = 0;
        y_ += report_.detail.height;
    }
    if (!report_.summary.empty()) {
        if (y_ + report_.summary.height > bottom() + 1e-6) {
            closePage();
            openPage();
        }
        sink_.band(report_.summary, {report_.page.margins.left(), y_}, nullptr);
    }
    closePage();
}

namespace {

class PageCounter : public PageSink {
public:
    void newPage(int) override {}
    void band(const Band&, QPointF, const QStringList*) override {}
};

}  // namespace

int countPages(const Report& report, qsizetype rows)
{
    PageCounter counter;
    Pager pager(report, counter);
    pager.start();
    const QStringList empty;
    for (qsizetype i = 0; i < rows; ++i)
        pager.detail(&empty);
    pager.finish();
    return pager.pages();
}

}  // namespace reports
