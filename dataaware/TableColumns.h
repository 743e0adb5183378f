#pragma once

#include "dataaware/FieldDef.h"

#include <QString>
#include <vector>

struct sqlite3;

// The columns of one table as the database declares them, and how a fixed field of a table
// component is checked against them when the table opens.
class TableColumns
{
public:
    struct Column
    {
        QString name;
        QString type;
        bool primaryKey = false;
    };

    // The table's columns; none when there is no such table.
    static TableColumns read(sqlite3 *db, const QString &tableName);

    bool isEmpty() const { return m_columns.empty(); }
    const std::vector<Column> &all() const { return m_columns; }
    // The first column of that name, without regard to case; nullptr when there is none.
    const Column *find(const QString &name) const;
    // The table's one INTEGER PRIMARY KEY column: the rowid, set by the database.
    bool isRowId(const Column &column) const;
    FieldKind kindOf(const Column &column, int *size = nullptr) const;

    // Empty when the table has a column that can stand for the fixed field; otherwise the
    // message the table fails to open with ("Field '%s' not found", "Type mismatch ...").
    QString fieldProblem(const FieldDef &field) const;

private:
    std::vector<Column> m_columns;
    int m_primaryKeys = 0;
};
