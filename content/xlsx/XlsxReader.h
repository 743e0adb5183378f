#pragma once

#include "content/core/ContentSink.h"

#include <QString>
#include <optional>

// Reads an Office Open XML workbook (.xlsx: Excel 2007 and later, LibreOffice, online
// spreadsheets): its first sheet, or the one named, by the rules of a spreadsheet's rows
// (SheetTable). Shared strings (spooled to a temporary file past a few MB), inline strings,
// rich text runs joined (phonetic runs left out), numbers, booleans, a formula's cached value;
// a number whose style formats it as a date, and a date cell, are dates. The parts are read
// as streams from the archive; XML that declares a document type is refused, so no entity
// is ever expanded. Every refusal is an Error naming the file and, where one is at fault,
// the sheet and cell ("q.xlsx: Лист1!D12: what") or the part.
namespace Content {

class Progress;
class WorkbookArchive;

class XlsxReader
{
public:
    static void readFile(const QString &path, ContentSink &sink, const std::optional<QString> &sheet = {},
                         Progress *progress = nullptr);
    static Package readFile(const QString &path, const std::optional<QString> &sheet = {});
    // Whether the archive is a workbook of this kind.
    static bool isWorkbook(const WorkbookArchive &archive);
};

} // namespace Content
