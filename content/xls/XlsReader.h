#pragma once

#include "content/core/ContentSink.h"

#include <QString>
#include <optional>

// Reads an Excel 97-2003 workbook (.xls, BIFF8 and the BIFF5 before it) with FreeXL: its
// first sheet, or the one named, by the rules of a spreadsheet's rows (SheetTable). Texts
// come as the library gives them (in UTF-8 from the file's code page); integers and numbers
// as whole numbers or decimals; booleans as 1 and 0 (as FreeXL reads them); dates and times
// are refused where a column reads them. A workbook protected by a password is refused.
// Every refusal is an Error naming the file and, where one is at fault, the sheet and cell.
namespace Content {

class Progress;

class XlsReader
{
public:
    // A file larger than this is refused before it is read: FreeXL holds the whole of it,
    // and a sheet of the format's 65,536 rows of long texts stays far below it.
    static constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;

    static void readFile(const QString &path, ContentSink &sink, const std::optional<QString> &sheet = {},
                         Progress *progress = nullptr);
    static Package readFile(const QString &path, const std::optional<QString> &sheet = {});
    // The first bytes of an OLE2 compound file, which an .xls is.
    static bool looksLikeCompoundFile(const QByteArray &head);
};

} // namespace Content
