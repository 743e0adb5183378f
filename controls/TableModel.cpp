/*
 * Presents a DataTable to Qt's views as a flat grid of read-only text. The table's signals arrive
 * in the onRow...() slots, which pass them on as model notifications, while cell values are
 * fetched from the table only in displayText(). Two pieces of state tie the sides together:
 * m_fields, the table's field index for each configured column, and m_rows, the row count the
 * views have been told. m_rows must change only between a begin and an end call, since rowCount()
 * answers from it and not from the table.
 */
#include "controls/TableModel.h"

#include "dataset/CellValues.h"
#include "dataset/DataTable.h"

TableModel::TableModel(DataTable *table, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
    // Fields and rows are taken over before the signals are connected, so a table that is already
    // open shows at once. A closed one starts with no rows and is picked up by its opened signal.
    resolveFields();
    m_rows = m_table->isOpen() ? m_table->rowCount() : 0;
    connect(m_table, &DataTable::opened, this, &TableModel::onRowsReplaced);
    connect(m_table, &DataTable::closed, this, &TableModel::onRowsReplaced);
    connect(m_table, &DataTable::rowsReloaded, this, &TableModel::onRowsReplaced);
    connect(m_table, &DataTable::rowInserted, this, &TableModel::onRowInserted);
    connect(m_table, &DataTable::rowRemoved, this, &TableModel::onRowRemoved);
    connect(m_table, &DataTable::rowChanged, this, &TableModel::onRowChanged);
    // A field change can change looked-up values too: the whole row is shown again.
    connect(m_table, &DataTable::fieldChanged, this, [this] { onRowChanged(m_table->currentRow()); });
    // The current row may lie outside the rows, for instance when there are none; onRowChanged()
    // ignores that.
    connect(m_table, &DataTable::stateChanged, this, [this] { onRowChanged(m_table->currentRow()); });
    // Looked-up values can sit in any row, so all cells are announced. Without rows there would be
    // no valid last index to name.
    connect(m_table, &DataTable::lookedUpValuesChanged, this, [this] {
        if (m_rows > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    });
}

void TableModel::resolveFields()
{
    // Keeps one entry for each column, in the same order. -1 holds the place of a column whose
    // field is missing, so the later columns do not slip.
    m_fields.clear();
    for (const GridColumn &column : m_columns)
        m_fields << (m_table->isOpen() ? m_table->fieldIndex(column.field) : -1);
}

int TableModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < m_fields.size() ? m_fields.at(column) : -1;
}

const FieldDef *TableModel::fieldDefOfColumn(int column) const
{
    const int field = fieldOfColumn(column);
    return field >= 0 ? &m_table->field(field) : nullptr;
}

QString TableModel::displayText(int row, int column) const
{
    // No definition means an unknown column, a missing field or a closed table; the cell then
    // stays blank and the table is not asked.
    const FieldDef *def = fieldDefOfColumn(column);
    if (!def || row < 0 || row >= m_rows)
        return {};
    const QVariant value = m_table->value(row, fieldOfColumn(column));
    switch (def->kind) {
    // Long contents are not shown, only whether there are some: a memo with a value reads
    // "(MEMO)", one without reads "(Memo)". Blobs follow the same pattern.
    case FieldKind::Memo:
        return value.isValid() ? QStringLiteral("(MEMO)") : QStringLiteral("(Memo)");
    case FieldKind::Blob:
        return value.isValid() ? QStringLiteral("(BLOB)") : QStringLiteral("(Blob)");
    default:
        // What the file holds, also where it is not of the field's kind (text or a real in
        // an integer column).
        return CellValues::displayText(value);
    }
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows; columnCount() does likewise.
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        // Integers and floats stand to the right. A column without a field has no definition and
        // falls back to the left.
        const FieldDef *def = fieldDefOfColumn(index.column());
        const bool number = def && (def->isInteger() || def->kind == FieldKind::Float);
        return int(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Titles come from the configuration, so they show even while the table is closed. Vertical
    // headers get no text from here.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).title;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    // Cells are edited by the grid's own editor, never through the model.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TableModel::onRowInserted(int row)
{
    // Views must see the old count until the begin call and the new one at the end call, so m_rows
    // changes between the two.
    beginInsertRows({}, row, row);
    ++m_rows;
    endInsertRows();
}

void TableModel::onRowRemoved(int row)
{
    beginRemoveRows({}, row, row);
    --m_rows;
    endRemoveRows();
}

void TableModel::onRowsReplaced()
{
    // Rows are removed and inserted rather than the model reset: a reset would also reset the
    // views' headers, losing the widths and order the user gave the columns.
    resolveFields();
    const int rows = m_table->isOpen() ? m_table->rowCount() : 0;
    // With an equal count the rows stay and only their contents are announced, which also spares
    // the views' current cell and selection. Otherwise 5 rows becoming 8 are told as removing 0 to
    // 4 and then inserting 0 to 7.
    if (rows == m_rows) {
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
        return;
    }
    if (m_rows > 0) {
        beginRemoveRows({}, 0, m_rows - 1);
        m_rows = 0;
        endRemoveRows();
    }
    if (rows > 0) {
        beginInsertRows({}, 0, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

void TableModel::onRowChanged(int row)
{
    // Drops -1 and rows the views have not been told of, for which index() would be invalid.
    if (row >= 0 && row < m_rows)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
