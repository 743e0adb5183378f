/*
 * Recognises, reads and writes OpenDocument spreadsheets through two tables of function pointers,
 * one for import and one for export. Recognition tries the leading bytes first and opens the
 * archive only when they do not settle it.
 */
#include "content/ods/OdsFormat.h"

#include "content/ods/OdsReader.h"
#include "content/ods/OdsWriter.h"
#include "content/workbook/WorkbookArchive.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Content {

namespace {

bool knowsSpreadsheet(const QByteArray &head, const QString &path)
{
    // A ZIP local header takes 30 bytes, so an unpadded first entry has its name at 30 and its
    // stored data at 38: 84 bytes of head are needed for a match.
    if (!head.startsWith("PK\x03\x04"))
        return false;
    // The mimetype, first and stored, shows in the head of a file that keeps to the format.
    if (head.mid(30, 8) == "mimetype" && head.mid(38, 46) == "application/vnd.oasis.opendocument.spreadsheet")
        return true;
    // Without a path there is no archive to open, so the head alone decides.
    if (path.isEmpty())
        return false;
    try {
        return OdsReader::isSpreadsheet(WorkbookArchive(path, path));
    } catch (const Error &) {
        return false; // an archive that does not open is left to the package's reader
    }
}

void readSpreadsheet(const SourceRead &read, ContentSink &sink)
{
    // With no sheet picked the first one is read; a picked name the workbook lacks throws Error.
    OdsReader::readFile(read.path, sink, read.picks.sheet, read.progress);
}

std::unique_ptr<FileSink> openSpreadsheet(QIODevice &out, const QString &outPath)
{
    // The writer gets the folder, not the file: "/a/b.ods" gives "/a".
    return std::make_unique<OdsWriter>(out, QFileInfo(outPath).absolutePath());
}

} // namespace

const SourceFormat odsSource{
    .id = "ods",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an OpenDocument spreadsheet (.ods)"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an OpenDocument spreadsheet (.ods, LibreOffice Calc): read as a workbook\n"
                                          "  is"),
    .suffixes = "ods",
    .misnamed = QT_TRANSLATE_NOOP("zorvenga", "not an OpenDocument spreadsheet: not a ZIP archive of one"),
    .picks = Pick::Sheet,
    .keysOfTheBase = true,
    .knows = knowsSpreadsheet,
    .read = readSpreadsheet,
    .readHere = readSpreadsheet,
    .sampleName = "questions.ods",
};

const ExportFormat odsExport{
    .id = "ods",
    .name = QT_TRANSLATE_NOOP("zorvenga", "an OpenDocument spreadsheet (.ods)"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "an OpenDocument spreadsheet (likewise)"),
    .suffixes = "ods",
    .open = openSpreadsheet,
};

} // namespace Content
