#include "content/formats/ContentSource.h"

#include "content/archive/ArchiveParser.h"
#include "content/archive/ArchiveReader.h"
#include "content/csv/CsvReader.h"
#include "content/jet/JetReader.h"
#include "content/core/PackageCollector.h"
#include "content/core/Progress.h"
#include "content/siq/SiqReader.h"
#include "content/workbook/WorkbookArchive.h"
#include "content/xlsx/XlsxReader.h"
#include "content/ods/OdsReader.h"
#include "data/AccessFormat.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace Content {

namespace {

// The file open for reading, or an Error naming it.
void openSource(QFile &file, const QString &path)
{
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo(path).isDir())
            throw Error(QStringLiteral("%1: is a folder").arg(path));
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
}

// A text of questions is lines; a file whose first lines' worth of bytes hold no line break
// is something else, and its "header" would fill the message about it.
void refuseOneEnormousLine(QFile &file, const QString &path)
{
    if (!file.seek(0))
        return; // the reader reports it
    const QByteArray start = file.read(ArchiveParser::MaxLineLength + 1);
    if (start.size() > ArchiveParser::MaxLineLength && !start.contains('\n') && !start.contains('\r'))
        throw Error(QStringLiteral("%1: its first %2 bytes hold no line break: not a text file of questions")
                        .arg(path).arg(ArchiveParser::MaxLineLength));
}

} // namespace

SourceKind sourceKindOf(const QByteArray &head)
{
    if (SiqReader::looksLikeZip(head))
        return SourceKind::QuizPackage;
    switch (accessFormatOf(head)) {
    case AccessFormat::Jet:
        return SourceKind::JetBase;
    case AccessFormat::Ace:
        return SourceKind::AceBase;
    case AccessFormat::None:
        break;
    }
    if (head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return SourceKind::GameBase;
    if (head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return SourceKind::Xls;
    if (ArchiveReader::looksLikeArchive(head))
        return SourceKind::QuestionArchive;
    return SourceKind::Csv;
}

namespace {

// A ZIP archive by what it holds; an archive that does not open is left to the package's
// reader, which says why.
SourceKind zipKindOf(const QString &path)
{
    try {
        const WorkbookArchive archive(path, path);
        if (XlsxReader::isWorkbook(archive))
            return SourceKind::Xlsx;
        if (OdsReader::isSpreadsheet(archive))
            return SourceKind::Ods;
    } catch (const Error &) {
    }
    return SourceKind::QuizPackage;
}

SourceKind refinedKind(SourceKind kind, const QString &path)
{
    return kind == SourceKind::QuizPackage ? zipKindOf(path) : kind;
}

} // namespace

SourceKind sourceKindOfFile(const QString &path)
{
    QFile file(path);
    openSource(file, path);
    return refinedKind(sourceKindOf(file.read(HeadSize)), path);
}

QString sourceKindName(SourceKind kind)
{
    switch (kind) {
    case SourceKind::QuizPackage:
        return QStringLiteral("a quiz package");
    case SourceKind::JetBase:
        return QStringLiteral("an Access (Jet) base");
    case SourceKind::AceBase:
        return QStringLiteral("an Access (ACE) base");
    case SourceKind::GameBase:
        return QStringLiteral("a base of the game");
    case SourceKind::QuestionArchive:
        return QStringLiteral("a question archive file");
    case SourceKind::Csv:
        return QStringLiteral("a CSV file");
    case SourceKind::Xlsx:
        return QStringLiteral("an Excel workbook (.xlsx)");
    case SourceKind::Ods:
        return QStringLiteral("an OpenDocument spreadsheet (.ods)");
    case SourceKind::Xls:
        return QStringLiteral("an Excel 97-2003 workbook (.xls)");
    }
    return {};
}

bool isSpreadsheet(SourceKind kind)
{
    return kind == SourceKind::Csv || kind == SourceKind::Xlsx || kind == SourceKind::Ods || kind == SourceKind::Xls;
}

void checkSheet(const QString &path, SourceKind kind, const std::optional<QString> &sheet)
{
    if (sheet && kind != SourceKind::Xlsx && kind != SourceKind::Ods && kind != SourceKind::Xls)
        throw Error(QCoreApplication::translate("zorvenga", "%1: --sheet picks a sheet of a workbook (.xlsx, .ods, "
                                                            ".xls), and this is %2")
                        .arg(path, sourceKindName(kind)));
}

void checkRound(const QString &path, SourceKind kind, std::optional<int> round)
{
    if (round && kind != SourceKind::QuizPackage && kind != SourceKind::QuestionArchive)
        throw Error(QStringLiteral("%1: --round picks a round of a quiz package or a tour of a question archive "
                                   "file, and this is %2")
                        .arg(path, sourceKindName(kind)));
}

void readSource(const QString &path, ContentSink &sink, std::optional<int> round, Progress *progress,
                QStringList *notes, const std::optional<QString> &sheet)
{
    QFile file(path);
    openSource(file, path);
    QByteArray head = file.read(HeadSize);
    // Said plainly, whatever kind the host meant it to be.
    if (head.isEmpty() && file.atEnd())
        throw Error(QStringLiteral("%1: the file is empty").arg(path));
    const SourceKind kind = refinedKind(sourceKindOf(head), path);
    checkRound(path, kind, round);
    checkSheet(path, kind, sheet);
    switch (kind) {
    case SourceKind::Xlsx:
        XlsxReader::readFile(path, sink, sheet, progress);
        return;
    case SourceKind::Ods:
        OdsReader::readFile(path, sink, sheet, progress);
        return;
    case SourceKind::Xls:
        throw Error(QStringLiteral("%1: %2 is not read yet").arg(path, sourceKindName(kind)));
    case SourceKind::QuizPackage:
        SiqReader::readFile(path, sink, round, progress);
        return;
    case SourceKind::JetBase:
    case SourceKind::AceBase: // refused by the reader, with the reason
        sink.addPackage(JetReader::readFile(path));
        return;
    case SourceKind::GameBase:
        throw Error(QStringLiteral("%1: a base of the game, not a source to import: to copy its themes, export "
                                   "them (zorvenga-base export %1 themes.siq) and import that file").arg(path));
    case SourceKind::QuestionArchive: {
        // Read on from the head: an archive copy is thousands of small files, opened once each.
        head += file.readAll();
        if (progress)
            progress->at(head.size()); // read whole, skipped or not
        const QStringList found = ArchiveReader::read(head, path, sink, round);
        if (notes)
            *notes += found;
        return;
    }
    case SourceKind::Csv:
        break;
    }
    refuseOneEnormousLine(file, path);
    file.close();
    try {
        CsvReader::readFile(path, sink, progress);
    } catch (const Error &) {
        // The content decides the kind; the name only says what the host meant, so that a
        // broken package is not reported as a broken CSV file.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == u"siq")
            throw Error(QStringLiteral("%1: not a quiz package: not a ZIP archive").arg(path));
        if (suffix == u"mdb" || suffix == u"accdb")
            throw Error(QStringLiteral("%1: not an Access database: it lacks the Jet or ACE header").arg(path));
        if (suffix == u"xlsx" || suffix == u"ods")
            throw Error(QCoreApplication::translate("zorvenga", "%1: not a workbook: not a ZIP archive").arg(path));
        if (suffix == u"xls")
            throw Error(QCoreApplication::translate("zorvenga", "%1: not an Excel 97-2003 workbook: it lacks the "
                                                                "header of one").arg(path));
        throw;
    }
}

Package readSource(const QString &path, std::optional<int> round)
{
    PackageCollector collector;
    QStringList notes;
    readSource(path, collector, round, nullptr, &notes);
    Package package = collector.takePackage();
    package.notes = notes;
    return package;
}

} // namespace Content
