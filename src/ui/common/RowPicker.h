#pragma once

#include "ui/common/PagedQueryModel.h"

#include <QDialog>
#include <QSqlRecord>

class QPushButton;

namespace store {
class Database;
}

namespace ui::common {

class DataGrid;

// A modal list of one table's rows to choose from: Enter, a double click or "ENTER - Ok"
// chooses the current row; Escape or the back button leaves with none.
class RowPicker : public QDialog {
    Q_OBJECT
public:
    RowPicker(store::Database& banco, const QString& caption, const QString& table, QList<GridColumn> columns,
              const QString& cancelCaption, QWidget* parent = nullptr);

    // Shows the window: the chosen row, empty when cancelled or when there was none.
    QSqlRecord pickRow();

protected:
    void showEvent(QShowEvent* event) override;
    // For lists that read their own rows (a typed search, a caller's filter).
    DataGrid* grid() const { return grid_; }
    PagedQueryModel* model() const { return model_; }

private:
    void escolhe();
    void cancela();

    PagedQueryModel* model_;
    DataGrid* grid_;
    QPushButton* btok_;
    QPushButton* btcancela_;
    QSqlRecord escolhida_;
};

}  // namespace ui::common
