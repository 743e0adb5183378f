#include "content/csv/CsvFormat.h"

#include "content/csv/CsvReader.h"
#include "content/csv/CsvWriter.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>

namespace Content {

namespace {

// A text of questions is lines; a file whose first 64 KB (the longest line of the question
// archive) hold no line break is something else, and its "header" would fill the message
// about it.
constexpr qint64 MaxFirstLine = 65536;

bool knowsAnything(const QByteArray &, const QString &)
{
    // The last of the table: whatever no other format claims is read as CSV.
    return true;
}

void refuseOneEnormousLine(QFile &file, const QString &path)
{
    if (!file.seek(0))
        return; // the reader reports it
    const QByteArray start = file.read(MaxFirstLine + 1);
    if (start.size() > MaxFirstLine && !start.contains('\n') && !start.contains('\r'))
        throw Error(QCoreApplication::translate("zorvenga", "%1: its first %2 bytes hold no line break: not a text "
                                                            "file of questions")
                        .arg(path).arg(MaxFirstLine));
}

void readCsv(const SourceRead &read, ContentSink &sink)
{
    if (read.file) {
        refuseOneEnormousLine(*read.file, read.path);
        read.file->close();
    }
    CsvReader::readFile(read.path, sink, read.progress);
}

std::unique_ptr<FileSink> openCsv(QIODevice &out, const QString &)
{
    return std::make_unique<CsvWriter>(out);
}

} // namespace

const SourceFormat csvSource{
    .id = "csv",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a CSV file"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "a CSV file: a header of theme, category, value, question, answer and\n"
                                          "  optional enabled (or тема, категория, стоимость, вопрос, ответ, включен),\n"
                                          "  in UTF-8 or Windows-1251, separated by , ; or a tab; the key columns of\n"
                                          "  an export (theme key, category key, question key) tell apart rows that\n"
                                          "  share a name"),
    .suffixes = "csv",
    .misnamed = nullptr,
    .picks = Pick::Nothing,
    .keysOfTheBase = true,
    .knows = knowsAnything,
    .read = readCsv,
    .readHere = readCsv,
    .sampleName = "questions.csv",
};

const ExportFormat csvExport{
    .id = "csv",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a CSV file"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "a CSV file (UTF-8)"),
    .suffixes = "csv",
    .open = openCsv,
};

} // namespace Content
