#pragma once

#include "controls/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

class DataTable;
struct FieldDef;

// The rows of a DataTable as a table model, one model column per configured grid column.
// Values are read from the table when a view asks for them, so only the rows on screen are
// ever formatted. The model follows the table's notifications; reloading rows never resets
// the model, so the views keep their column widths and order.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TableModel(DataTable *table, QList<GridColumn> columns, QObject *parent = nullptr);

    DataTable *table() const { return m_table; }
    const QList<GridColumn> &columns() const { return m_columns; }
    // The table's field shown in a column, -1 when the table has no such field (or is closed).
    int fieldOfColumn(int column) const;
    const FieldDef *fieldDefOfColumn(int column) const;

    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void resolveFields();
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowsReplaced();
    void onRowChanged(int row);

    DataTable *m_table;
    QList<GridColumn> m_columns;
    QList<int> m_fields;
    int m_rows = 0;
};
