/*
 * Describes a QTableView to screen readers as a table whose first row is the column titles,
 * followed by the data rows. install() registers a factory, through which Qt makes the
 * TableViewAccessible for a grid; that object makes cell objects on demand and keeps their ids in
 * m_cells. A cell holds only its row, with -1 for a title, and its logical column, and reads text,
 * place and state from the grid when asked. Columns seen from outside are counted in the order on
 * screen without the hidden ones, and shownColumns() translates them. When rows or columns change,
 * forgetCells() drops the cells.
 */
#include "controls/TableViewAccessible.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// The cast is not checked, so only a QTableView may bear this class name. For other objects null
// tells Qt to try its other factories.
QAccessibleInterface *tableViewFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("AccessibleTableView") && object && object->isWidgetType())
        return new TableViewAccessible(static_cast<QTableView *>(object));
    return nullptr;
}

} // namespace

TableViewAccessible::TableViewAccessible(QTableView *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

TableViewAccessible::~TableViewAccessible()
{
    // The cells are registered with Qt and would outlive this object if they were not deleted
    // here.
    forgetCells();
}

void TableViewAccessible::install()
{
    // The flag makes further calls do nothing, so every user of such a grid may call this.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(tableViewFactory);
        installed = true;
    }
}

QTableView *TableViewAccessible::grid() const
{
    return static_cast<QTableView *>(widget());
}

QList<int> TableViewAccessible::shownColumns() const
{
    QList<int> columns;
    const QAbstractItemModel *model = grid()->model();
    if (!model)
        return columns;
    // Walks the header from left to right: with three columns, the last dragged to the front and
    // the middle one hidden, the result is {2, 0}.
    const QHeaderView *titles = grid()->horizontalHeader();
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int logical = titles->logicalIndex(visual);
        if (logical >= 0 && !grid()->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

// The one place where cells are made, so a place has the same object each time it is asked for.
// Logical columns as keys stay right when the user reorders columns. The place is not checked
// here; callers do that, or the cell's isValid() tells.
QAccessibleInterface *TableViewAccessible::cell(int row, int logicalColumn) const
{
    const QPair<int, int> key(row, logicalColumn);
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto *made = new TableViewCellAccessible(grid(), row, logicalColumn);
    // Registering hands the object to Qt, which owns it from then on; only the id is kept.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Deletes the objects themselves, so pointers that cell() gave out earlier must not be used after
// this.
void TableViewAccessible::forgetCells()
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

int TableViewAccessible::childCount() const
{
    // The extra row is that of the titles. Without a model there are no columns, and the product
    // is 0.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface *TableViewAccessible::child(int index) const
{
    const QList<int> columns = shownColumns();
    if (index < 0 || columns.isEmpty() || index >= (rowCount() + 1) * columns.size())
        return nullptr;
    // Children run row by row, titles first. With 3 columns shown, index 7 gives row 7 / 3 - 1 = 1
    // and the column at 7 % 3 = 1.
    return cell(index / columns.size() - 1, columns.at(index % columns.size()));
}

// The reverse of child(): row 1 and the second shown column give (1 + 1) * 3 + 1 = 7. Answers -1
// for an object that is no cell of this grid, for a hidden column and for a place that no longer
// exists.
int TableViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *gridCell = dynamic_cast<const TableViewCellAccessible *>(child);
    if (!gridCell || child->parent() != this)
        return -1;
    const int column = shownColumns().indexOf(gridCell->logicalColumn());
    if (column < 0 || !child->isValid())
        return -1;
    return (gridCell->rowIndex() + 1) * columnCount() + column;
}

QAccessibleInterface *TableViewAccessible::childAt(int x, int y) const
{
    const QPoint global(x, y);
    const QHeaderView *titles = grid()->horizontalHeader();
    const QPoint inTitles = titles->viewport()->mapFromGlobal(global);
    // Titles and cells lie in separate viewports, so the point is mapped into each in turn, the
    // titles first. A point over neither, or over empty space beyond the cells, has no child.
    if (titles->isVisible() && titles->viewport()->rect().contains(inTitles)) {
        const int logical = titles->logicalIndexAt(inTitles);
        return logical >= 0 && !grid()->isColumnHidden(logical) ? cell(-1, logical) : nullptr;
    }
    const QPoint inCells = grid()->viewport()->mapFromGlobal(global);
    if (!grid()->viewport()->rect().contains(inCells))
        return nullptr;
    const QModelIndex index = grid()->indexAt(inCells);
    return index.isValid() ? cell(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *TableViewAccessible::focusChild() const
{
    // A current cell counts as focused only while the grid itself has the focus and the column is
    // shown; in other cases the base class decides.
    const QModelIndex current = grid()->currentIndex();
    if (grid()->hasFocus() && current.isValid() && !grid()->isColumnHidden(current.column()))
        return cell(current.row(), current.column());
    return QAccessibleWidget::focusChild();
}

void *TableViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Here `row` counts data rows only, so the titles cannot be reached, and `column` counts shown
// columns: with {2, 0} shown, column 1 is logical column 0.
QAccessibleInterface *TableViewAccessible::cellAt(int row, int column) const
{
    const QList<int> columns = shownColumns();
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
        return nullptr;
    return cell(row, columns.at(column));
}

int TableViewAccessible::selectedCellCount() const
{
    return int(selectedCells().size());
}

QList<QAccessibleInterface *> TableViewAccessible::selectedCells() const
{
    // The one selected cell is the current one.
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || grid()->isColumnHidden(current.column()))
        return {};
    return {cell(current.row(), current.column())};
}

QString TableViewAccessible::columnDescription(int column) const
{
    const QList<int> columns = shownColumns();
    if (column < 0 || column >= columns.size())
        return {};
    // The model needs no test of its own: without one shownColumns() is empty and the method has
    // returned already.
    return grid()->model()->headerData(columns.at(column), Qt::Horizontal).toString();
}

int TableViewAccessible::columnCount() const
{
    return int(shownColumns().size());
}

int TableViewAccessible::rowCount() const
{
    return grid()->model() ? grid()->model()->rowCount() : 0;
}

// Changed data leaves the cells alone, because they read their text from the model each time.
void TableViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Cells are known by their place; rows coming and going move what stands there.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        forgetCells();
}

TableViewCellAccessible::TableViewCellAccessible(QTableView *grid, int row, int logicalColumn)
    : m_grid(grid), m_row(row), m_column(logicalColumn)
{
}

bool TableViewCellAccessible::isValid() const
{
    // The grid may be gone while a screen reader still holds the cell, so this comes first. Row -1
    // is valid, being the title.
    if (!m_grid || !m_grid->model())
        return false;
    const QAbstractItemModel *model = m_grid->model();
    return m_row >= -1 && m_row < model->rowCount() && m_column >= 0 && m_column < model->columnCount();
}

QWindow *TableViewCellAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TableViewCellAccessible::parent() const
{
    // Goes through Qt's lookup, which gives the object already registered for the grid;
    // indexOfChild() relies on that when it compares the parent with itself.
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString TableViewCellAccessible::text(QAccessible::Text t) const
{
    // Only the name is given: the title for row -1, else the text the model displays. Other kinds
    // of text are empty.
    if (t != QAccessible::Name || !isValid())
        return {};
    const QAbstractItemModel *model = m_grid->model();
    if (m_row < 0)
        return model->headerData(m_column, Qt::Horizontal).toString();
    return model->data(model->index(m_row, m_column)).toString();
}

QRect TableViewCellAccessible::rect() const
{
    if (!isValid())
        return {};
    if (m_row < 0) {
        const QHeaderView *titles = m_grid->horizontalHeader();
        // In the header's own coordinates, then moved to the screen: a section at 120, 80 wide and
        // 24 high, in a header at (300, 200), becomes (420, 200) with the same size.
        const QRect section(titles->sectionViewportPosition(m_column), 0, titles->sectionSize(m_column),
                            titles->height());
        return section.translated(titles->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    // visualRect() is relative to the grid's viewport, which starts below the titles, so it is
    // that viewport's origin that is added.
    const QRect area = m_grid->visualRect(m_grid->model()->index(m_row, m_column));
    return area.translated(m_grid->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role TableViewCellAccessible::role() const
{
    return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State TableViewCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // Scrolled out of sight, as Qt's own cells tell it.
    const QRect gridArea(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size());
    if (!gridArea.intersects(rect()) || m_grid->isColumnHidden(m_column))
        state.invisible = true;
    // Titles can be neither selected nor focused. For a cell, selected means current, even when
    // the focus is elsewhere, while focused also needs the grid to have it.
    if (m_row >= 0) {
        state.selectable = true;
        state.focusable = true;
        if (isCurrent()) {
            state.selected = true;
            state.focused = m_grid->hasFocus();
        }
    }
    return state;
}

void *TableViewCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // A title does not offer the cell interface, so it is not taken for a cell with a row of its
    // own.
    if (type == QAccessible::TableCellInterface && m_row >= 0)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

// Uses m_grid untested: callers check isValid() first, as state() and isSelected() do.
bool TableViewCellAccessible::isCurrent() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() && current.row() == m_row && current.column() == m_column;
}

bool TableViewCellAccessible::isSelected() const
{
    return isValid() && m_row >= 0 && isCurrent();
}

QList<QAccessibleInterface *> TableViewCellAccessible::columnHeaderCells() const
{
    if (!m_grid)
        return {};
    // The cast gives null when the grid is described by some other class, and the list is then
    // empty.
    const auto *grid = dynamic_cast<TableViewAccessible *>(QAccessible::queryAccessibleInterface(m_grid.data()));
    return grid ? QList<QAccessibleInterface *>{grid->cell(-1, m_column)} : QList<QAccessibleInterface *>{};
}

int TableViewCellAccessible::columnIndex() const
{
    if (!m_grid)
        return -1;
    const auto *grid = dynamic_cast<TableViewAccessible *>(QAccessible::queryAccessibleInterface(m_grid.data()));
    // The place among the shown columns, matching what cellAt() takes, not the logical number; -1
    // when the column is hidden.
    return grid ? int(grid->shownColumns().indexOf(m_column)) : -1;
}
