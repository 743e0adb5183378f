/*
 * Connects quiz packages to the table of formats: the source record recognises an archive by its
 * first bytes and has SiqReader fill the sink, while the export record hands out a SiqWriter on
 * the caller's device.
 */
#include "content/siq/SiqFormat.h"

#include "content/siq/SiqReader.h"
#include "content/siq/SiqWriter.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Content {

namespace {

bool knowsPackage(const QByteArray &head, const QString &)
{
    // Any ZIP archive that no format before this one claims: a damaged package is told as
    // one, not as a CSV file.
    return SiqReader::looksLikeZip(head);
}

void readPackage(const SourceRead &read, ContentSink &sink)
{
    // Rounds reach the sink one by one, so an Error in a later round comes after earlier ones were
    // already handed over.
    SiqReader::readFile(read.path, sink, read.picks.round, read.progress);
}

std::unique_ptr<FileSink> openPackage(QIODevice &out, const QString &outPath)
{
    // The second argument is the folder for the writer's temporary compressed content.xml: for
    // "out/a.siq" the absolute path of "out". That entry joins the package only in finish().
    return std::make_unique<SiqWriter>(out, QFileInfo(outPath).absolutePath());
}

} // namespace

const SourceFormat siqSource{
    .id = "siq",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a quiz package"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "a quiz package (.siq, versions 4 and 5): each round becomes a theme,\n"
                                          "  each of its themes a category"),
    .suffixes = "siq",
    .misnamed = QT_TRANSLATE_NOOP("zorvenga", "not a quiz package: not a ZIP archive"),
    .picks = Pick::Round,
    .keysOfTheBase = false,
    .knows = knowsPackage,
    .read = readPackage,
    .readHere = readPackage,
    .sampleName = "package.siq",
};

// Writing throws an Error on what siqSource would refuse, such as a picture above 64 MB.
const ExportFormat siqExport{
    .id = "siq",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a quiz package"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "a quiz package (version 5, with the pictures)"),
    .suffixes = "siq",
    .open = openPackage,
};

} // namespace Content
