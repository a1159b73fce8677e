#pragma once

#include "reports/engine/Layout.h"

#include <QPointF>
#include <QStringList>

namespace reports {

// Where bands go: receives each page break and each band with its top left in millimetres;
// `row` is the detail's row, null for the other bands and for skipped places.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void newPage(int number) = 0;
    virtual void band(const Band& band, QPointF topLeft, const QStringList* row) = 0;
};

// Lays the bands of a report out on pages, one detail at a time, for a sink that draws them
// or only counts the pages.
class Pager {
public:
    Pager(const Report& report, PageSink& sink);

    void start();
    void detail(const QStringList* row);
    void finish();
    int pages() const { return page_; }

private:
    void openPage();
    void closePage();
    const Band& footer() const;
    double bottom() const;
    double columnWidth() const;

    const Report& report_;
    PageSink& sink_;
    int page_ = 0;
    int column_ = 0;
    double y_ = 0;
};

// The number of pages the report takes with `rows` details.
int countPages(const Report& report, qsizetype rows);

}  // namespace reports
