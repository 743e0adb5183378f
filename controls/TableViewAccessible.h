#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>

class QTableView;

// How an AccessibleTableView (the data grid) reads on the accessibility bus: a table of the
// columns it shows, in the order it shows them, with their titles as column headers. Qt's own
// table interface counts every column of the model, hidden key columns included; a grid's
// hidden columns are no part of what a person meets, so they are left out here.
//
// Children: one title cell per shown column, then the cells row by row.
class TableViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TableViewAccessible(QTableView *grid);
    ~TableViewAccessible() override;

    // Makes every AccessibleTableView use this interface; safe to call more than once.
    static void install();

    QTableView *grid() const;
    // The shown columns' logical indexes, in the order they are shown.
    QList<int> shownColumns() const;
    // The interface of the cell at a row and logical column; row -1 is the title row.
    QAccessibleInterface *cell(int row, int logicalColumn) const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The grid's current cell follows its table: selecting through this interface is refused.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    void forgetCells();

    // Cell interfaces made so far, by (row, logical column); owned by Qt's registry.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
};

// One cell of the table, or (row -1) the title of one of its columns.
class TableViewCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TableViewCellAccessible(QTableView *grid, int row, int logicalColumn);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    int logicalColumn() const { return m_column; }

private:
    bool isCurrent() const;

    QPointer<QTableView> m_grid;
    int m_row;
    int m_column;
};
