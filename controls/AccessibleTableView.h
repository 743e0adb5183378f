#pragma once

#include <QAccessible>
#include <QTableView>

// A table view that reads on the accessibility bus as TableViewAccessible (its shown columns
// only), and tells it of its current and selected cell by that interface's numbering of
// children. QTableView numbers them as its own accessible table does, hidden columns
// included, so a screen reader would announce another cell than the current one. The current
// cell is told as focused only while the grid has the keyboard focus.
class AccessibleTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AccessibleTableView(QWidget *parent = nullptr);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void announce(QAccessible::Event type, const QModelIndex &index);
};
