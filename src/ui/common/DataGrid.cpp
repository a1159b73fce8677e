#include "ui/common/DataGrid.h"

#include "ui/common/Colours.h"
#include "ui/common/FocusColours.h"
#include "ui/common/Guarded.h"
#include "ui/common/LayoutFile.h"
#include "ui/common/Messages.h"
#include "ui/common/RowSource.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace ui::common {

namespace {
constexpr int alturaLinha = 20;
constexpr quint32 layoutMagic = 0x54474c31;  // "TGL1"
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(alturaLinha);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);

    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, colours::tituloAtivo);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(p);
    focusColours(this, colours::janela, colours::tituloInativo);

    // The user scrolling to the top reads the rows before it. Only the user's scrolling
    // counts: a reset also passes the top.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        QScrollBar* bar = verticalScrollBar();
        if (rows_ && bar->sliderPosition() == bar->minimum() && rows_->canFetchBefore())
            fetchBefore(bar->sliderPosition());
    });
}

void DataGrid::setRowSource(RowSource* rows)
{
    rows_ = rows;
    fields_.clear();
    for (const GridColumn& c : rows->columns())
        fields_ << c.field;
    setModel(rows);
    sizeColumns();
    followCurrentRow();
    // Queued: the failure shows up while the view lays itself out.
    connect(rows, &RowSource::readFailed, this, [this](const QString& message) {
        beep();
        mensagem(message, informacao, window());
    }, Qt::QueuedConnection);
}

void DataGrid::sizeColumns()
{
    QHeaderView* header = horizontalHeader();
    for (int i = 0; i < rows_->columns().size(); ++i) {
        const GridColumn& c = rows_->columns()[i];
        // The header's own measure of its title: font, margins and the style's frame.
        const int title = header->sectionSizeHint(i);
        setColumnWidth(i, std::max(c.width ? c.width : columnWidth(i), title));
        if (c.stretch)
            header->setSectionResizeMode(i, QHeaderView::Stretch);
    }
}

// The rows before the first one held, with the view kept on the same rows.
void DataGrid::fetchBefore(int scrollPosition)
{
    const int added = rows_->fetchBefore();
    if (added > 0)
        verticalScrollBar()->setValue(scrollPosition + added);
}

void DataGrid::followCurrentRow()
{
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // A reset loses the current row: the grid stays on a row as long as it has one.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        if (model()->rowCount() > 0)
            goToRow(0);
        else
            emit currentRowChanged(-1);
    });
}

void DataGrid::onKey(int key, std::function<void()> action)
{
    keys_.insert(key, std::move(action));
    if (key == Qt::Key_Return)
        keys_.insert(Qt::Key_Enter, keys_.value(key));
}

void DataGrid::onKey(int key, QAbstractButton* button)
{
    onKey(key, [button] { button->click(); });
}

// The fields go with the header's state, so a layout is only put back on the columns it
// was taken from.
QStringList DataGrid::fields() const
{
    return fields_;
}

bool DataGrid::saveLayout(const QString& file) const
{
    return writeLayout(file, layoutMagic, fields(), horizontalHeader()->saveState());
}

bool DataGrid::restoreLayout(const QString& file)
{
    const auto state = readLayout(file, layoutMagic, fields());
    return state && horizontalHeader()->restoreState(*state);
}

int DataGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::goToRow(int row)
{
    if (!model() || model()->rowCount() == 0)
        return;
    row = qBound(0, row, model()->rowCount() - 1);
    const int column = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    setCurrentIndex(model()->index(row, qMax(column, 0)));
    scrollTo(currentIndex());
}

// A list read by key holds only the rows around where it stands: a page up reads the
// rows it moves into, and Home goes back to the real start of the list.
bool DataGrid::readsBefore(QKeyEvent* event)
{
    if (!rows_ || !rows_->canFetchBefore())
        return false;
    const int key = event->key();
    if (key == Qt::Key_Up && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (currentRow() == 0)
            fetchBefore(verticalScrollBar()->value());
        goToRow(currentRow() - 1);
        return true;
    }
    if (key == Qt::Key_Home) {
        guarded(window(), [this] { rows_->refresh(); });
        goToRow(0);
        return true;
    }
    if (key == Qt::Key_PageUp) {
        const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
        while (currentRow() < page && rows_->canFetchBefore()) {
            const int row = currentRow();
            const int added = rows_->fetchBefore();
            if (added == 0)
                break;
            verticalScrollBar()->setValue(verticalScrollBar()->value() + added);
            goToRow(row + added);
        }
    }
    return false;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (readsBefore(event))
        return;
    // The grid selects whole rows, so Home and End go to the list's first and last rows,
    // not to a row's first and last columns.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Home && !keys_.contains(Qt::Key_Home)) {
        goToRow(0);
        return;
    }
    if (plain && event->key() == Qt::Key_End && !keys_.contains(Qt::Key_End)) {
        if (rows_)
            guarded(window(), [this] { goToRow(rows_->fetchLast()); });
        else if (model())
            goToRow(model()->rowCount() - 1);
        return;
    }
    // A key given with its modifiers ((Qt::CTRL | Qt::Key_A).toCombined()) runs only with them.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    const auto action = keys_.value(event->key() | int(held));
    if (action) {
        event->accept();
        action();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit entered();
}

}  // namespace ui::common
