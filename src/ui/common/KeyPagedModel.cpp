#include "ui/common/KeyPagedModel.h"

#include "store/sql/StoreError.h"

#include <algorithm>

namespace ui::common {

KeyPagedModel::KeyPagedModel(QString dataSet, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(std::move(dataSet)), columns_(std::move(columns))
{
}

void KeyPagedModel::setReaders(Leitura apos, Leitura antes)
{
    apos_ = std::move(apos);
    antes_ = std::move(antes);
}

QList<QSqlRecord> KeyPagedModel::read(const Leitura& leitura, const QSqlRecord& linha)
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
    } catch (const store::StoreError&) {
        // Rows that cannot be read are not offered; the next refresh tries again.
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
    } catch (const store::StoreError&) {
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

int KeyPagedModel::columnOf(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int KeyPagedModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int KeyPagedModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant KeyPagedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const GridColumn& column = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: return cellText(dataSet_, rows_.at(index.row()), index.row() + 1, column).trimmed();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (cellRightAligned(dataSet_, column) ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

QVariant KeyPagedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ui::common
