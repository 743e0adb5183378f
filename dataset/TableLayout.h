#pragma once

#include "dataset/FieldDef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

struct sqlite3;

// How a table's fields lie in the rows it holds, worked out from the table's columns when it
// opens. Cell 0 of every row is the rowid; each column field has a cell (a rowid column set by
// the database shares cell 0), looked-up fields have none (-1).
struct TableLayout
{
    QList<FieldDef> fields;
    std::vector<int> fieldCell;
    // Quoted column names of cells 1...
    std::vector<QByteArray> cellColumns;
    // The field of a rowid column that is written as a plain integer key, -1 when none is.
    int rowIdField = -1;
    // SELECT rowid, columns FROM table
    QByteArray selectSql;

    // One field per column when configuredFields is empty; otherwise the configured fields,
    // each checked against its column: "Field '%s' not found" or "Type mismatch for field '%s',
    // expecting: %s actual: %s". The looked-up tables must be open.
    static TableLayout read(sqlite3 *db, const QString &tableName, const QList<FieldDef> &configuredFields);
};
