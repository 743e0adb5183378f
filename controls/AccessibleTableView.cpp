#include "controls/AccessibleTableView.h"

#include "controls/TableViewAccessible.h"

#include <QAccessible>

AccessibleTableView::AccessibleTableView(QWidget *parent) : QTableView(parent)
{
    TableViewAccessible::install();
}

// Both skip QTableView's own announcement, which is all that it adds to the item view's.
void AccessibleTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The current cell also moves while another control has the keyboard (a grid following
    // a looked-up list): a focus told then would make a screen reader read this grid instead.
    if (hasFocus())
        announce(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void AccessibleTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    announce(QAccessible::SelectionAdd, selected.indexes().value(0));
    announce(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

void AccessibleTableView::announce(QAccessible::Event type, const QModelIndex &index)
{
    if (!QAccessible::isActive() || !index.isValid() || isColumnHidden(index.column()))
        return;
    auto *table = dynamic_cast<TableViewAccessible *>(QAccessible::queryAccessibleInterface(this));
    if (!table)
        return;
    const int child = table->indexOfChild(table->cell(index.row(), index.column()));
    if (child < 0)
        return;
    QAccessibleEvent event(this, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}
