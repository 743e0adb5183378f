#pragma once

#include "content/workbook/SheetCell.h"

#include <QString>

#include <vector>

// The merged ranges of an .xlsx sheet (its mergeCells, which the part holds after the rows):
// a range's value is in its top-left cell, and the spreadsheet shows it over the whole range,
// so that a category merged down the rows of its questions is the category of each of them.
// They are read in a pass of their own before the rows (the part's bytes are only searched,
// unless they name a merge), and applied to the rows as those stream: the cells a range covers
// take its value whatever the file holds there, and a row that holds nothing but what ranges
// give it stays a blank row.
namespace Content {

class SheetRows;
class WorkbookArchive;

class MergedCells
{
public:
    // The most ranges a sheet may merge: what a hostile part can make the reader hold stays
    // bounded (and what it can make it do: see beginRow).
    static constexpr qsizetype MaxRanges = 1 << 20;

    // The ranges of the sheet in part; throws Error at a range that is none, or past the bounds.
    static MergedCells of(const WorkbookArchive &archive, const QString &part);

    bool isEmpty() const { return m_ranges.empty(); }
    // The row (from 1) whose cells come next; rows come in increasing order. False when the
    // ranges over it cover more cells than a row has: they overlap, which no spreadsheet writes
    // (and which would have each cell filled again and again).
    bool beginRow(qint64 row);
    // Whether the cell at column of the row is covered by a range it does not start.
    bool covers(qsizetype column) const;
    // The file's cell at column of the row: the value of the range that starts there, if any.
    void noteCell(qsizetype column, const SheetCell &cell);
    // The cells of the row the ranges cover, each with its range's value, into table.
    void fill(SheetRows &table) const;

private:
    struct Range
    {
        qint64 top;
        qint64 bottom;
        qsizetype left;
        qsizetype right;
        SheetCell value;
    };

    // The active range whose columns hold column (its index), or -1.
    qsizetype activeAt(qsizetype column) const;

    std::vector<Range> m_ranges; // by top row
    size_t m_next = 0;           // the first range not yet active
    std::vector<size_t> m_active; // ranges over the current row, by left column
    qint64 m_row = 0;
};

} // namespace Content
