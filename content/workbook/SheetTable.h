#pragma once

#include "content/core/ContentSink.h"
#include "content/csv/QuestionRows.h"
#include "content/workbook/SheetCell.h"
#include "content/workbook/SheetRows.h"
#include "data/Error.h"

#include <QString>
#include <QStringList>

// A workbook's sheet read row by row into questions, by the rules of a spreadsheet's rows
// (QuestionRows): its first row that is not blank is the header. Cells are read as the
// spreadsheet shows them: a whole number as its digits (100.0 is 100), any other number as
// its shortest decimal form, TRUE and FALSE as those words; a date or an error in a cell
// that a column reads is refused. Every refusal is an Error "source: Sheet!D12: what",
// naming the cell, or the row where no one cell is at fault.
namespace Content {

class SheetTable : public SheetRows
{
public:
    // The largest sheet the spreadsheets make: 16,384 columns, 1,048,576 rows. Cells past
    // them are refused, so that what a file says it repeats stays bounded.
    static constexpr qsizetype MaxColumns = 16384;
    static constexpr qint64 MaxRows = 1048576;

    SheetTable(const QString &sourceName, const QString &sheetName, ContentSink &sink);

    // Row number (from 1) starts; rows come in increasing order, cells of a row likewise,
    // by column (from 0).
    void beginRow(qint64 row) override;
    void cell(qsizetype column, const SheetCell &cell) override;
    void endRow() override;
    // After the last row: throws when the sheet held no header or no question.
    void finish();

    // "Sheet!D12", the sheet's name quoted as spreadsheets quote it when it needs to be.
    static QString cellName(const QString &sheet, qsizetype column, qint64 row);
    static QString columnLetters(qsizetype column);
    // A number as the file writes it, as the rows read it: "100" for 100.0 and 1E2.
    static QString numberText(const QString &written);

    // An Error "source: where: what".
    static Error refusal(const QString &sourceName, const QString &where, const QString &what);

private:
    [[noreturn]] void refuse(qsizetype column, const QString &what) const;
    // "Sheet, row 12": where a row is, as the messages and the rows' origins name it.
    QString rowPlace(qint64 row) const;

    QString m_sourceName;
    QString m_sheetName;
    ContentSink &m_sink;
    QuestionRows m_rows;
    bool m_haveHeader = false;
    qint64 m_row = 0;
    QStringList m_fields;
    // rowPlace's text on either side of the row's number, translated once: not for every row.
    QString m_rowPlaceBefore;
    QString m_rowPlaceAfter;
};

} // namespace Content
