#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSqlRecord>

#include <functional>

namespace store {
class Database;
}

namespace ui::common {

// A grid column: the field it shows and its title. Fields that are not stored get their
// text from `texto` (the row, and its 1-based position in the list).
struct GridColumn {
    QString field;
    QString title;
    std::function<QString(const QSqlRecord& row, int position)> texto = {};
    bool numeric = false;  // right-aligned; fields with a number rule are anyway
};

// A field's text as every grid shows it (dates, flags and the display rules of the data
// set), and whether it sits on the right.
QString cellText(const QString& dataSet, const QSqlRecord& row, int position, const GridColumn& column);
bool cellRightAligned(const QString& dataSet, const GridColumn& column);

// The rows of one query, read from the database a page at a time as the grid shows them,
// so a table of any size opens at once. Cells show the fields' display texts.
class PagedQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PagedQueryModel(store::Database& db, QString dataSet, QList<GridColumn> columns, QObject* parent = nullptr);

    // Program text only: values inside `where` come from the SQL literal helpers.
    void setQuery(const QString& select, const QString& from, const QString& where, const QString& orderBy);
    void setWhere(const QString& where);
    // Reads the row count again and forgets the rows read so far. Throws StoreError.
    void refresh();
    // Forgets everything: the grid shows no rows (no current purchase).
    void clear();

    QSqlRecord record(int row) const;
    // The field's display text, as the program reads it (money padded to 14 characters).
    QString texto(int row, int column) const;
    int columnOf(const QString& field) const;
    const QList<GridColumn>& columns() const { return columns_; }

    // Background of a whole row; an invalid colour leaves the grid's own.
    std::function<QColor(const QSqlRecord&)> rowBackground;

    // Rows read from the database since the last refresh.
    int rowsRead() const { return rowsRead_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int pageSize = 100;

private:
    const QList<QSqlRecord>* page(int number) const;

    store::Database& db_;
    QString dataSet_;
    QList<GridColumn> columns_;
    QString select_, from_, where_, orderBy_;
    int count_ = 0;
    mutable QHash<int, QList<QSqlRecord>> pages_;
    mutable QList<int> recent_;
    mutable int rowsRead_ = 0;
};

}  // namespace ui::common
