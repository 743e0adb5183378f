#pragma once

#include "content/base/BaseWriter.h"
#include "content/core/Format.h"

#include <QString>
#include <QStringList>

// Import of files into a base of the game, as the content tool's import and the themes window
// both run it: every source is checked before the base is touched, then read front to back
// and written as it is read, all in one transaction.
namespace Content {

class Progress;

// What an import did besides writing: its result, and what it read otherwise than written.
struct ImportOutcome
{
    BaseWriter::Result result;
    qsizetype sources = 0; // the sources given
    qsizetype skipped = 0; // question archive files without a theme for the board
    QStringList notes;     // what the readers took otherwise than written ("source:line: what")
    qsizetype beyondBoard = 0;     // questions on no board, in sources kept as they are
};

// Checks that every source is there and of a kind that takes picks; returns their sizes'
// total. Throws Error naming the file.
qint64 checkSources(const QStringList &sources, const SourcePicks &picks);

// Reads each source into the base at path as it goes, in one transaction: rolled back, and
// the file as it was, when anything fails or no source holds anything to import. progress is
// told the share of totalBytes read; when it is asked to stop, the import ends with Stopped
// and writes nothing. Errors of the base name it and, when it failed while a source was read,
// the source and the place in it. The base's connection is closed when this returns or throws;
// a journal a failure left is the caller's to settle (settledFailure).
ImportOutcome importSources(const QString &path, const QStringList &sources, const BaseWriter::Options &options,
                            const SourcePicks &picks, qint64 totalBytes, Progress &progress);

// What the import did, a line each, as the tool prints them on standard output: the summary
// ("base.mdb: imported 97 questions in 4 themes and 25 categories; none kept off the board"),
// the parts added so that every question is on a board, the themes left out as held already,
// the sources skipped, the theme moved away from options.asTheme, the names cut and the notes
// that did not fit: the first few places of each, all of them when verbose.
QStringList importReport(const QString &path, const ImportOutcome &outcome, const BaseWriter::Options &options,
                         bool verbose = false);

} // namespace Content
