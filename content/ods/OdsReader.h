#pragma once

#include "content/core/ContentSink.h"

#include <QString>
#include <optional>

// Reads an OpenDocument spreadsheet (.ods: LibreOffice Calc): its first sheet, or the one
// named, by the rules of a spreadsheet's rows (SheetTable). A cell is what its value type
// says: a string (its office:string-value, else its paragraphs, one line each, with the
// format's spaces, tabs and line breaks; comments left out), a number, a boolean, a date or
// time (refused where a column reads it), an error. Cells and rows repeated are repeated as
// many times as the file says (LibreOffice ends a sheet with a million empty rows: empty
// ones are only counted); a cell spanning others fills the cells it covers. content.xml is
// read as a stream; a document type is refused. Every refusal is an Error naming the file
// and the sheet and cell ("q.ods: Лист1!D12: what"), or the part.
namespace Content {

class Progress;
class WorkbookArchive;

class OdsReader
{
public:
    static void readFile(const QString &path, ContentSink &sink, const std::optional<QString> &sheet = {},
                         Progress *progress = nullptr);
    static Package readFile(const QString &path, const std::optional<QString> &sheet = {});
    // Whether the archive is an OpenDocument spreadsheet (its mimetype says so).
    static bool isSpreadsheet(const WorkbookArchive &archive);
};

} // namespace Content
