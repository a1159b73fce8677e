#pragma once

#include "store/sql/Condition.h"
#include "ui/common/GridColumn.h"

#include <QDialog>
#include <QSqlRecord>

#include <optional>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}
namespace ui::common {
class DataGrid;
class PagedQueryModel;
}  // namespace ui::common

namespace catalogue {

// What the fiscal-table searches share: one table's rows in a grid, Enter or a double
// click chooses the current one, Escape leaves with none; optionally a search text typed
// into the grid and orders chosen by key.
class FiscalSearch : public QDialog {
    Q_OBJECT
public:
    // Shows the window modally: the chosen row, nothing when cancelled or when there was none.
    std::optional<QSqlRecord> escolhe();

protected:
    FiscalSearch(store::Database& banco, const QString& caption, const QString& title, const QString& table,
                 QList<ui::common::GridColumn> columns, QWidget* parent);

    // The search text, typed in the grid, looked for in `fields`.
    void addSearchText(const QString& label, const QStringList& fields);
    // An order of "Ordenação", chosen by `key` in the grid; the first one added is current.
    void addOrder(int key, const QString& caption, const QString& column);
    // Another key of the grid, with its button beside Ok.
    void addButton(int key, QPushButton* button);
    void setFixedWhere(const store::sql::Condition& where);

    // On the first row whose `descricao` begins with `texto` (letter case counts) in the
    // current order; else the rows where one of `fields` has the pattern's words.
    void searchFor(const QString& texto, const QString& pattern, const QStringList& fields);
    // The whole table again, in the current order.
    void reopen();

    // By default the trimmed text followed by "*".
    virtual void searchChanged(const QString& texto);

    QStringList searchFields_;

    void showEvent(QShowEvent* event) override;

    store::Database& banco_;
    QString table_;
    ui::common::PagedQueryModel* model_;
    ui::common::DataGrid* grid_;
    QLineEdit* edtbusca_ = nullptr;

private:
    void chooseRow();
    void cancela();
    void ordena(const QString& column);
    void applyWhere(const store::sql::Condition& where);

    store::sql::Condition fixedWhere_;
    QString ordem_;
    QButtonGroup* ordens_ = nullptr;
    QHBoxLayout* ordensLayout_ = nullptr;
    QHBoxLayout* botoes_;
    QHBoxLayout* busca_;
    QPushButton* btok_;
    QPushButton* btvolta_;
    std::optional<QSqlRecord> escolhida_;
};

}  // namespace catalogue
