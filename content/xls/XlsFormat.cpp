/*
 * Describes the .xls format as one constant entry whose callbacks hand recognition and reading on
 * to XlsReader; both read and readHere go through the same function.
 */
#include "content/xls/XlsFormat.h"

#include "content/xls/XlsReader.h"

namespace Content {

namespace {

bool knowsCompoundFile(const QByteArray &head, const QString &)
{
    // Other old Office documents begin with the same signature, so a match does not prove a
    // workbook; that shows only when FreeXL opens the file.
    return XlsReader::looksLikeCompoundFile(head);
}

void readWorkbook(const SourceRead &read, ContentSink &sink)
{
    XlsReader::readFile(read.path, sink, read.picks.sheet, read.progress);
}

} // namespace

const SourceFormat xlsSource{
    .id = "xls",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an Excel 97-2003 workbook (.xls)"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an Excel 97-2003 workbook (.xls): read as a workbook is"),
    .suffixes = "xls",
    .misnamed = QT_TRANSLATE_NOOP("zorvenga", "not an Excel 97-2003 workbook: it lacks the header of one"),
    .picks = Pick::Sheet,
    .keysOfTheBase = true,
    .knows = knowsCompoundFile,
    .read = readWorkbook,
    .readHere = readWorkbook,
    .sampleName = "questions.xls",
};

} // namespace Content
