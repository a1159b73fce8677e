#include "ui/common/KeyPagedModel.h"

#include "store/sql/StoreError.h"

#include <algorithm>

namespace ui::common {

KeyPagedModel::KeyPagedModel(QString dataSet, QList<GridColumn> columns, QObject* parent)
    : RowSource(std::move(dataSet), std::move(columns), parent)
{
}

void KeyPagedModel::setReaders(PageReader apos, PageReader antes)
{
    apos_ = std::move(apos);
    antes_ = std::move(antes);
}

QList<QSqlRecord> KeyPagedModel::read(const PageReader& leitura, const QSqlRecord& linha)
{
    if (!leitura)
        return {};
    QList<QSqlRecord> rows = leitura(linha, pageSize);
    rowsRead_ += int(rows.size());
    return rows;
}

void KeyPagedModel::refresh()
{
    rowsRead_ = 0;
    readAgain();
    QList<QSqlRecord> rows = read(apos_, {});
    beginResetModel();
    rows_ = std::move(rows);
    maisApos_ = rows_.size() == pageSize;
    maisAntes_ = false;
    endResetModel();
}

int KeyPagedModel::refreshFrom(const QList<QSqlRecord>& desde)
{
    rowsRead_ = int(desde.size());
    readAgain();
    QList<QSqlRecord> antes = desde.isEmpty() ? QList<QSqlRecord>() : read(antes_, desde.first());
    std::reverse(antes.begin(), antes.end());
    beginResetModel();
    maisAntes_ = antes.size() == pageSize;
    maisApos_ = desde.size() >= pageSize;
    rows_ = antes + desde;
    endResetModel();
    return desde.isEmpty() ? -1 : int(antes.size());
}

void KeyPagedModel::clear()
{
    beginResetModel();
    rows_.clear();
    maisApos_ = maisAntes_ = false;
    endResetModel();
}

int KeyPagedModel::fetchBefore()
{
    if (!maisAntes_ || rows_.isEmpty())
        return 0;
    QList<QSqlRecord> antes;
    try {
        antes = read(antes_, rows_.first());
    } catch (const store::StoreError& e) {
        // Rows that cannot be read are not offered; the next refresh tries again.
        reportReadFailure(e);
    }
    maisAntes_ = antes.size() == pageSize;
    if (antes.isEmpty())
        return 0;
    std::reverse(antes.begin(), antes.end());
    beginInsertRows({}, 0, int(antes.size()) - 1);
    rows_ = antes + rows_;
    endInsertRows();
    return int(antes.size());
}

bool KeyPagedModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && maisApos_;
}

void KeyPagedModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !maisApos_ || rows_.isEmpty())
        return;
    QList<QSqlRecord> apos;
    try {
        apos = read(apos_, rows_.last());
    } catch (const store::StoreError& e) {
        reportReadFailure(e);
    }
    maisApos_ = apos.size() == pageSize;
    if (apos.isEmpty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + apos.size()) - 1);
    rows_ += apos;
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
