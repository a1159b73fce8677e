#include "ui/common/KeyPagedModel.h"

#include "store/sql/StoreError.h"

#include <algorithm>

namespace ui::common {

KeyPagedModel::KeyPagedModel(QString dataSet, QList<GridColumn> columns, QObject* parent)
    : RowSource(std::move(dataSet), std::move(columns), parent)
{
}

void KeyPagedModel::setReaders(PageReader after, PageReader before)
{
    after_ = std::move(after);
    before_ = std::move(before);
}

QList<QSqlRecord> KeyPagedModel::read(const PageReader& reader, const QSqlRecord& linha)
{
    if (!reader)
        return {};
    QList<QSqlRecord> rows = reader(linha, pageSize);
    rowsRead_ += int(rows.size());
    return rows;
}

void KeyPagedModel::refresh()
{
    rowsRead_ = 0;
    readAgain();
    QList<QSqlRecord> rows = read(after_, {});
    beginResetModel();
    rows_ = std::move(rows);
    moreAfter_ = rows_.size() == pageSize;
    moreBefore_ = false;
    endResetModel();
}

int KeyPagedModel::refreshFrom(const QList<QSqlRecord>& from)
{
    rowsRead_ = int(from.size());
    readAgain();
    QList<QSqlRecord> before = from.isEmpty() ? QList<QSqlRecord>() : read(before_, from.first());
    std::reverse(before.begin(), before.end());
    beginResetModel();
    moreBefore_ = before.size() == pageSize;
    moreAfter_ = from.size() >= pageSize;
    rows_ = before + from;
    endResetModel();
    return from.isEmpty() ? -1 : int(before.size());
}

void KeyPagedModel::clear()
{
    beginResetModel();
    rows_.clear();
    moreAfter_ = moreBefore_ = false;
    endResetModel();
}

int KeyPagedModel::fetchBefore()
{
    if (!moreBefore_ || rows_.isEmpty())
        return 0;
    QList<QSqlRecord> before;
    try {
        before = read(before_, rows_.first());
    } catch (const store::StoreError& e) {
        // Rows that cannot be read are not offered; the next refresh tries again.
        reportReadFailure(e);
    }
    moreBefore_ = before.size() == pageSize;
    if (before.isEmpty())
        return 0;
    std::reverse(before.begin(), before.end());
    beginInsertRows({}, 0, int(before.size()) - 1);
    rows_ = before + rows_;
    endInsertRows();
    return int(before.size());
}

int KeyPagedModel::fetchLast()
{
    if (!moreAfter_ || !before_)
        return RowSource::fetchLast();
    rowsRead_ = 0;
    readAgain();
    QList<QSqlRecord> last = read(before_, {});
    std::reverse(last.begin(), last.end());
    beginResetModel();
    rows_ = std::move(last);
    moreBefore_ = rows_.size() == pageSize;
    moreAfter_ = false;
    endResetModel();
    return int(rows_.size()) - 1;
}

bool KeyPagedModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && moreAfter_;
}

void KeyPagedModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !moreAfter_ || rows_.isEmpty())
        return;
    QList<QSqlRecord> after;
    try {
        after = read(after_, rows_.last());
    } catch (const store::StoreError& e) {
        reportReadFailure(e);
    }
    moreAfter_ = after.size() == pageSize;
    if (after.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + after.size()) - 1);
    rows_ += after;
    endInsertRows();
}

QSqlRecord KeyPagedModel::record(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row) : QSqlRecord();
}

int KeyPagedModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

}  // namespace ui::common
