#pragma once

// The state of a DataTable, shared by the two files that define its members: DataTable.cpp
// (configuring, opening, moving, fields and looking up) and DataTablePosting.cpp (the pending
// change: editing, inserting, posting, cancelling, deleting, refreshing). Included by those
// two alone.

#include "data/Error.h"
#include "dataset/CellValues.h"
#include "dataset/DataTable.h"
#include "dataset/LookupIndex.h"
#include "dataset/RowStore.h"

#include <QHash>
#include <vector>

class Connection;

namespace {

const QString ClosedMessage = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString EmptyMessage = QStringLiteral("Cannot perform this operation on an empty dataset");
const QString ReadOnlyMessage = QStringLiteral("Cannot modify a read-only dataset");

using Cell = RowStore::Cell;
using CellValues::readCells;
using CellValues::variantOfCell;

inline void requireOpen(const DataTable &table)
{
    if (!table.isOpen())
        throw Error(ClosedMessage);
}

inline void requireChangeable(const DataTable &table)
{
    requireOpen(table);
    if (!table.canModify())
        throw Error(ReadOnlyMessage);
}

} // namespace

struct DataTable::Impl
{
    Connection *connection;
    QString tableName;

    // As configured; empty: one field per column, made at open.
    QList<FieldDef> configuredFields;
    QList<FieldDef> fields;

    // Where the fields lie in the rows held (see TableLayout).
    std::vector<int> fieldCell;
    std::vector<QByteArray> cellColumns;
    QByteArray selectSql;
    // The field of a rowid column that is written as a plain integer key, -1 when none is.
    int rowIdField = -1;

    RowStore rows;
    State state = State::Closed;
    int current = -1;
    // Row (as shown) of the new row while inserting, which is not in `rows`.
    int insertAt = -1;

    // The pending change: a value per field (looked-up ones unused) and what was changed.
    std::vector<QVariant> pending;
    std::vector<bool> changed;
    bool modified = false;

    QString newRowKeyField;
    NewRowKey newRowKey;

    // Per key field (lower-case name): built on first use, dropped when the rows change.
    mutable QHash<QString, LookupIndex> lookupIndexes;

    int cellCount() const { return int(cellColumns.size()) + 1; }

    int storeRow(int row) const
    {
        if (insertAt < 0 || row < insertAt)
            return row;
        return row == insertAt ? -1 : row - 1;
    }
    int shownRow(int stored) const
    {
        return (insertAt >= 0 && stored >= insertAt) ? stored + 1 : stored;
    }
    int rowCount() const { return rows.rowCount() + (insertAt >= 0 ? 1 : 0); }

    void clearPending()
    {
        pending.assign(size_t(fields.size()), QVariant());
        changed.assign(size_t(fields.size()), false);
        modified = false;
    }

    QVariant storedValue(int stored, int field) const
    {
        const int cell = fieldCell[size_t(field)];
        return variantOfCell(rows.cell(stored, cell));
    }
};
