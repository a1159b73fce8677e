#include "ui/common/RowSource.h"

#include "store/sql/StoreError.h"

#include <QFont>

namespace ui::common {

RowSource::RowSource(QString dataSet, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(std::move(dataSet)), columns_(std::move(columns))
{
}

int RowSource::columnOf(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int RowSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& column = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QSqlRecord row = record(index.row());
        return row.isEmpty() ? QString() : cellText(dataSet_, row, index.row() + 1, column).trimmed();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (cellRightAligned(dataSet_, column) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        if (rowBackground) {
            const QColor c = rowBackground(record(index.row()));
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::ForegroundRole:
        if (rowForeground) {
            const QColor c = rowForeground(record(index.row()));
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::FontRole:
        if (rowBold && rowBold(record(index.row()))) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

QVariant RowSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RowSource::reportReadFailure(const store::StoreError& error) const
{
    if (failureReported_)
        return;
    failureReported_ = true;
    emit const_cast<RowSource*>(this)->readFailed(error.message());
}

int RowSource::fetchLast()
{
    while (canFetchMore({})) {
        const int held = rowCount();
        fetchMore({});
        if (rowCount() == held)
            break;
    }
    return rowCount() - 1;
}

}  // namespace ui::common
