#pragma once

#include "ui/common/RowSource.h"

#include <QList>
#include <QSqlRecord>

#include <functional>

namespace ui::common {

// The rows of a list read by key, a page at a time in either direction from where the
// list is opened, so a table of any size opens and repositions at once and is never
// counted. More rows are read as the grid scrolls past either end.
class KeyPagedModel : public RowSource {
    Q_OBJECT
public:
    // Up to `limite` rows after `linha` in the list's order (from the start when `linha` is
    // empty), or before it, nearest first.
    using PageReader = std::function<QList<QSqlRecord>(const QSqlRecord& linha, int limite)>;

    KeyPagedModel(QString dataSet, QList<GridColumn> columns, QObject* parent = nullptr);

    void setReaders(PageReader after, PageReader before);

    // From the start of the list. Throws StoreError.
    void refresh() override;
    // From rows the caller read (the row to stand on first), with the rows before them
    // read too; the row of the first, -1 when there are none. Throws StoreError.
    int refreshFrom(const QList<QSqlRecord>& from);
    // No rows.
    void clear() override;

    int fetchBefore() override;
    // The last page, read from the end: the rows between are not read.
    int fetchLast() override;
    bool canFetchBefore() const override { return moreBefore_; }

    QSqlRecord record(int row) const override;
    int rowsRead() const override { return rowsRead_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int pageSize = 100;

private:
    QList<QSqlRecord> read(const PageReader& reader, const QSqlRecord& linha);

    PageReader after_;
    PageReader before_;
    QList<QSqlRecord> rows_;
    bool moreAfter_ = false;
    bool moreBefore_ = false;
    int rowsRead_ = 0;
};

}  // namespace ui::common
