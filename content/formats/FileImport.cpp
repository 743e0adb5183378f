#include "content/formats/FileImport.h"

#include "content/base/BaseAccess.h"
#include "content/base/BaseFailure.h"
#include "content/core/BoardSplit.h"
#include "content/core/GuardedSink.h"
#include "content/core/NoTheme.h"
#include "content/core/Progress.h"
#include "content/formats/ContentSource.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/StagedWrite.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Content {

namespace {

QString importedSummary(const QString &path, const BaseWriter::Result &result)
{
    const QString text = QCoreApplication::translate("zorvenga", "%1: imported %2 in %3 and %4")
                             .arg(path,
                                  QCoreApplication::translate("zorvenga", "%n question(s)", "imported", int(result.questions)),
                                  QCoreApplication::translate("zorvenga", "%n theme(s)", "in", int(result.themes)),
                                  QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "in", int(result.categories)));
    if (result.keptOffBoard == 0)
        return text + QCoreApplication::translate("zorvenga", "; none kept off the board");
    // Each kind said as what it is; the count only when there is more than one kind.
    const qsizetype turnedOff = result.keptOffBoard - result.mediaAlone - result.withoutText - result.missingMedia;
    // The kinds' texts take no number form: looked up with a count, a catalogue's entry
    // without forms is not found, and the text stayed in English.
    const auto kind = [](qsizetype count, const char *what) {
        return QStringLiteral("%1 %2").arg(count).arg(QCoreApplication::translate("zorvenga", what));
    };
    QStringList parts;
    if (result.mediaAlone > 0)
        parts += kind(result.mediaAlone, QT_TRANSLATE_NOOP("zorvenga", "nothing the game can show: a picture, a sound or a video alone"));
    if (result.missingMedia > 0)
        parts += kind(result.missingMedia, QT_TRANSLATE_NOOP("zorvenga", "a picture or a sound named in the text that the source does not carry"));
    if (result.withoutText > 0)
        parts += kind(result.withoutText, QT_TRANSLATE_NOOP("zorvenga", "no question text"));
    if (turnedOff > 0)
        parts += kind(turnedOff, QT_TRANSLATE_NOOP("zorvenga", "turned off in the source"));
    if (parts.size() == 1)
        parts.first() = parts.first().section(u' ', 1);
    return text + QCoreApplication::translate("zorvenga", "; %n kept off the board (%1)", nullptr, int(result.keptOffBoard))
                      .arg(parts.join(QStringLiteral("; ")));
}

} // namespace

qint64 checkSources(const QStringList &sources, const SourcePicks &picks)
{
    qint64 totalBytes = 0;
    for (const QString &source : sources) {
        checkPicks(source, sourceFormatOfFile(source), picks);
        totalBytes += QFileInfo(source).size();
    }
    return totalBytes;
}

// Reads each source into the base at path as it goes, in one transaction: rolled back, and
// the file as it was, when anything fails or no source holds anything to import. Errors of
// the base name it.
ImportOutcome importSources(const QString &path, const QStringList &sources, const BaseWriter::Options &options,
                            const SourcePicks &picks, qint64 totalBytes, Progress &progress)
{
    Connection connection(path);
    openBaseForWriting(connection, path);
    ImportOutcome read;
    bool sourceFailed = false;
    // Run afresh should another program write the base meanwhile.
    const auto write = [&](sqlite3 *db) {
        read = ImportOutcome();
        read.sources = sources.size();
        QString reading; // the source being read, named beside the base's failure
        BaseWriter writer(db);
        // The base's failures, told from a source's as they pass back through the reader.
        GuardedSink sink(writer);
        progress.setTotal(totalBytes);
        try {
            GuardedSink::guarded([&] { writer.begin(options); });
            qint64 offset = 0;
            QString skippedWhy;
            for (const QString &source : sources) {
                progress.setOffset(offset);
                reading = source;
                writer.nameSource(source);
                try {
                    // Every question on some board: what one cannot show goes on in parts of
                    // its own (a source that is a base passes as it is).
                    BoardSplit split(sink);
                    readSource(source, split, picks, &progress, &read.notes);
                    read.beyondBoard += split.beyondBoard();
                } catch (const NoTheme &e) {
                    // Most files of a question archive are of other games: among many, they are counted.
                    ++read.skipped;
                    skippedWhy = e.message();
                }
                offset += QFileInfo(source).size();
            }
            reading.clear();
            progress.finish();
            if (read.skipped == sources.size()) {
                if (read.skipped == 1)
                    throw Error(skippedWhy);
                throw Error(QCoreApplication::translate("zorvenga", "none of the %1 sources holds a theme of the board game: nothing to import")
                                .arg(read.skipped));
            }
            progress.stopWhenAsked();
            GuardedSink::guarded([&] { read.result = writer.commit(); });
        } catch (const SinkFailure &failure) {
            if (progress.stopAsked())
                throw Stopped();
            if (failure.ofTheBase)
                throw Error(baseFailureText(path, failure.message, reading, failure.place));
            throw Error(baseFailureText(path, failure.message));
        } catch (const Error &) {
            sourceFailed = true; // said as the source's, never as the base's
            // A reader may tell the stop in its own words: it is the stop all the same.
            if (progress.stopAsked())
                throw Stopped();
            throw;
        }
    };
    try {
        StagedWrite::run(connection, write);
    } catch (const Error &e) {
        if (progress.stopAsked())
            throw Stopped();
        if (sourceFailed || e.message().startsWith(path + QStringLiteral(": ")))
            throw;
        throw Error(baseFailureText(path, failureText(e)));
    }
    return read;
}

QStringList importReport(const QString &path, const ImportOutcome &outcome, const BaseWriter::Options &options, bool verbose)
{
    const BaseWriter::Result &result = outcome.result;
    QStringList lines{importedSummary(path, result)};
    // Counted as written: the parts of a theme left out as held already are no more.
    QStringList parts;
    if (result.themeParts > 0)
        parts += QCoreApplication::translate("zorvenga", "%n more theme(s)", nullptr, int(result.themeParts));
    if (result.categoryParts > 0)
        parts += QCoreApplication::translate("zorvenga", "%n more categor(y|ies)", nullptr, int(result.categoryParts));
    if (!parts.isEmpty())
        lines += QCoreApplication::translate("zorvenga", "%1: so that every question is on a board, what one board could "
                                                         "not show goes on in %2 of their own, named with their "
                                                         "part (\"... (2)\")")
                     .arg(path, parts.join(QCoreApplication::translate("zorvenga", " and ")));
    if (outcome.beyondBoard > 0)
        lines += QCoreApplication::translate("zorvenga", "%1: %n question(s) beyond the 7 rows of 6 values of their theme's "
                                                         "board, kept as the source has them",
                                             nullptr, int(outcome.beyondBoard))
                     .arg(path);
    if (!result.leftOut.isEmpty()) {
        QStringList themes;
        for (const auto &[name, key] : std::as_const(result.leftOut))
            themes += QCoreApplication::translate("zorvenga", "\"%1\" (theme %2)").arg(name).arg(key);
        lines += QCoreApplication::translate("zorvenga", "%1: left out %n theme(s) the base holds already, with the same "
                                                         "questions (--again imports them anyway): %2",
                                             nullptr, int(result.leftOut.size()))
                     .arg(path, firstFewOf(themes, verbose));
    }
    if (outcome.skipped > 0)
        lines += QCoreApplication::translate("zorvenga", "%1: skipped %2 of %3 sources: they hold no theme of the board game")
                     .arg(path).arg(outcome.skipped).arg(outcome.sources);
    if (result.movedTheme && options.asTheme)
        lines += QCoreApplication::translate("zorvenga", "%1: the theme \"%2\" that held key %3 now has key %4")
                     .arg(path, result.movedThemeName).arg(*options.asTheme).arg(*result.movedTheme);
    if (result.namesCut > 0)
        lines += QCoreApplication::translate("zorvenga", "%1: %n name(s) or answer(s) cut to their column's size", nullptr,
                                             int(result.namesCut))
                     .arg(path)
                 + QStringLiteral(": ") + firstFewOf(result.cutPlaces, verbose);
    if (!result.notesLeftOut.isEmpty())
        lines += QCoreApplication::translate("zorvenga", "%1: the accepted answers or comment of %n question(s) did not fit "
                                                         "the answer's column and were left out: %2",
                                             nullptr, int(result.notesLeftOut.size()))
                     .arg(path, firstFewOf(result.notesLeftOut, verbose));
    return lines;
}

} // namespace Content
