#pragma once

#include "ui/common/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSqlRecord>

#include <functional>

namespace store {
class StoreError;
}

namespace ui::common {

// What a grid shows: its columns as designed and the rows of a list, read from the
// database a page at a time as the grid moves. A list read by key also reads the rows
// before the first one it holds. A page that cannot be read is reported, not left out
// without a word.
class RowSource : public QAbstractTableModel {
    Q_OBJECT
public:
    RowSource(QString dataSet, QList<GridColumn> columns, QObject* parent);

    // Reads the list again from its start. Throws StoreError.
    virtual void refresh() = 0;
    // No rows.
    virtual void clear() = 0;
    // The row's fields; empty for a row not held.
    virtual QSqlRecord record(int row) const = 0;
    // Rows read from the database since the last refresh.
    virtual int rowsRead() const = 0;
    virtual bool canFetchBefore() const { return false; }
    // Reads the page before the first row held; the number of rows added at the top.
    virtual int fetchBefore() { return 0; }
    // Holds the list's last row: the row it stands at, -1 when the list is empty.
    virtual int fetchLast();

    const QList<GridColumn>& columns() const { return columns_; }
    int columnOf(const QString& field) const;

    // Background of a whole row; an invalid colour leaves the grid's own.
    std::function<QColor(const QSqlRecord&)> rowBackground;
    // Text colour and boldness of a whole row; invalid colour or none: the grid's own.
    std::function<QColor(const QSqlRecord&)> rowForeground;
    std::function<bool(const QSqlRecord&)> rowBold;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Rows the grid moved into could not be read: the engine's message. Said once until
    // the next refresh, which tries again.
    void readFailed(const QString& message);

protected:
    const QString& dataSet() const { return dataSet_; }
    void reportReadFailure(const store::StoreError& error) const;
    void readAgain() { failureReported_ = false; }

private:
    QString dataSet_;
    QList<GridColumn> columns_;
    mutable bool failureReported_ = false;
};

}  // namespace ui::common
