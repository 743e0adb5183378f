/*
 * Connects ArchiveReader to the table of source formats. One function recognises a file from its
 * first bytes, the other joins those bytes to the rest of the file and passes them on, and the
 * record at the end binds both to the format's id, texts and options.
 */
#include "content/archive/ArchiveFormat.h"

#include "content/archive/ArchiveReader.h"
#include "content/core/Progress.h"

#include <QCoreApplication>
#include <QFile>

namespace Content {

namespace {

bool knowsArchive(const QByteArray &head, const QString &)
{
    return ArchiveReader::looksLikeArchive(head);
}

void readArchive(const SourceRead &read, ContentSink &sink)
{
    // Read on from the head: an archive copy is thousands of small files, opened once each.
    QByteArray bytes = read.head;
    if (read.file)
        bytes += read.file->readAll();
    if (read.progress)
        read.progress->at(bytes.size()); // read whole, skipped or not
    // A refused file leaves this call as an exception, so progress is reported before it and notes
    // are added only after a successful read.
    const QStringList notes = ArchiveReader::read(bytes, read.path, sink, read.picks.round);
    if (read.notes)
        *read.notes += notes;
}

} // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this file.
const SourceFormat archiveSource{
    .id = "archive",
    .name = QT_TRANSLATE_NOOP("zorvenga", "a question archive file"),
    .help = QT_TRANSLATE_NOOP("zorvenga", "a text file of the question archive (KOI8-R, UTF-8 or Windows-1251):\n"
                                          "  each tour of a board-game tournament becomes a theme, each of its\n"
                                          "  themes a category; files of other games are skipped"),
    .suffixes = nullptr,
    .misnamed = nullptr,
    .picks = Pick::Round,
    .keysOfTheBase = false,
    .knows = knowsArchive,
    .read = readArchive,
    .readHere = readArchive,
    .sampleName = "tournament.txt",
};

} // namespace Content
