/*
 * Ties the workbook reader and writer to the table of formats through two constant records, whose
 * function pointers lead to the small adapters before them. A file is known by its content in two
 * steps: the ZIP signature in its first bytes, then a look inside the archive.
 */
#include "content/xlsx/XlsxFormat.h"

#include "content/workbook/WorkbookArchive.h"
#include "content/xlsx/XlsxReader.h"
#include "content/xlsx/XlsxWriter.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Content {

namespace {

bool knowsWorkbook(const QByteArray &head, const QString &path)
{
    // The cheap tests come first, so a file without the signature is never opened as an archive.
    if (path.isEmpty() || !head.startsWith("PK\x03\x04"))
        return false;
    try {
        return XlsxReader::isWorkbook(WorkbookArchive(path, path));
    } catch (const Error &) {
        return false; // an archive that does not open is left to the package's reader
    }
}

void readWorkbook(const SourceRead &read, ContentSink &sink)
{
    XlsxReader::readFile(read.path, sink, read.picks.sheet, read.progress);
}

std::unique_ptr<FileSink> openWorkbook(QIODevice &out, const QString &outPath)
{
    // The writer gets the output's folder, not its file: run in /work, "out/a.xlsx" gives
    // "/work/out".
    return std::make_unique<XlsxWriter>(out, QFileInfo(outPath).absolutePath());
}

} // namespace

// Both .read and .readHere are the same function here, and .suffixes holds its two endings in one
// string.
const SourceFormat xlsxSource{
    .id = "xlsx",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an Excel workbook (.xlsx)"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an Excel workbook (.xlsx, also from LibreOffice or an online spreadsheet):\n"
                                          "  its first sheet (--sheet NAME picks another) read as a CSV file is,\n"
                                          "  cells as the spreadsheet shows them; a date is refused with its cell"),
    .suffixes = "xlsx xlsm",
    .misnamed = QT_TRANSLATE_NOOP("zorvenga", "not an Excel workbook: not a ZIP archive of one"),
    .picks = Pick::Sheet,
    .keysOfTheBase = true,
    .knows = knowsWorkbook,
    .read = readWorkbook,
    .readHere = readWorkbook,
    .sampleName = "questions.xlsx",
};

// Only one suffix is offered here: an xlsm is read but not written.
const ExportFormat xlsxExport{
    .id = "xlsx",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an Excel workbook (.xlsx)"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an Excel workbook (the CSV's columns, the header frozen)"),
    .suffixes = "xlsx",
    .open = openWorkbook,
};

} // namespace Content
