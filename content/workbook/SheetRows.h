#pragma once

#include "content/workbook/SheetCell.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// Where a workbook's reader puts a sheet's cells as it reads them: a row begins, its cells
// come by column, it ends. The rows' rules (SheetTable) take them, or a feed that hands them
// to those rules on another thread (SheetFeed).
namespace Content {

class SheetRows
{
public:
    virtual ~SheetRows() = default;
    // Row number (from 1) starts; rows come in increasing order, cells of a row likewise,
    // by column (from 0).
    virtual void beginRow(qint64 row) = 0;
    virtual void cell(qsizetype column, const SheetCell &cell) = 0;
    // A cell whose text the reader holds as UTF-8 (for the call only): the feed hands on the
    // bytes, so that the string is made, and freed, on the rows' thread.
    virtual void cellUtf8(qsizetype column, SheetCell::Kind kind, QByteArrayView utf8)
    {
        cell(column, SheetCell{kind, QString::fromUtf8(utf8)});
    }
    virtual void endRow() = 0;
    // How far into its file the reading is, for the progress shown.
    virtual void readTo(qint64 filePosition) { Q_UNUSED(filePosition); }
};

} // namespace Content
