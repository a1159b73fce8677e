#pragma once

#include <QHash>
#include <QTableView>

#include <functional>

class QAbstractButton;

namespace ui::common {

class RowSource;

// A read-only grid: whole-row selection, the window colour while it has the focus, a
// column layout kept in a file of the working folder, and the keys its window gives it.
// Rows its source could not read are said so in an alert.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // The columns take their designed widths, at least their titles' width in the grid's
    // font. A list read by key also reads the rows before its first when moved or scrolled
    // above it.
    void setRowSource(RowSource* rows);
    RowSource* rowSource() const { return rows_; }

    // The keys this grid handles; they go no further. Other keys move in the grid. A key
    // with modifiers is given combined: (Qt::CTRL | Qt::Key_A).toCombined().
    void onKey(int key, std::function<void()> action);
    // The key presses the button, as its caption says.
    void onKey(int key, QAbstractButton* button);

    // Column sizes, order and visibility.
    bool saveLayout(const QString& file) const;
    // Leaves the grid as designed when the file is missing or does not fit.
    bool restoreLayout(const QString& file);

    // The current row, -1 when there is none.
    int currentRow() const;
    void goToRow(int row);

signals:
    void entered();
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QStringList fields() const;
    void sizeColumns();
    int widthFor(const QString& text) const;
    void followCurrentRow();
    bool readsBefore(QKeyEvent* event);
    void fetchBefore(int scrollPosition);

    RowSource* rows_ = nullptr;
    QStringList fields_;
    QHash<int, std::function<void()>> keys_;
};

}  // namespace ui::common
