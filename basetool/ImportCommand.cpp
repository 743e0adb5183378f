#include "basetool/Commands.h"
#include "basetool/ReplaceTheme.h"
#include "basetool/ToolSupport.h"
#include "content/base/BaseWriter.h"
#include "content/formats/ContentSource.h"
#include "content/core/GuardedSink.h"
#include "content/core/NoTheme.h"
#include "content/core/Progress.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/LeftJournal.h"
#include "data/Schema.h"
#include "data/ThemeKeys.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>

namespace Tool {

namespace {

QString importedSummary(const QString &path, const Content::BaseWriter::Result &result)
{
    QString text = QStringLiteral("%1: imported %2 questions in %3 themes and %4 categories")
                       .arg(path).arg(result.questions).arg(result.themes).arg(result.categories);
    if (result.keptOffBoard == 0)
        return text + QStringLiteral("; none kept off the board");
    // Each kind said as what it is; the count only when there is more than one kind.
    const qsizetype turnedOff = result.keptOffBoard - result.mediaAlone - result.withoutText;
    const QList<std::pair<qsizetype, QString>> kinds{
        {result.mediaAlone, QStringLiteral("nothing the game can show: a picture, a sound or a video alone")},
        {result.withoutText, QStringLiteral("no question text")},
        {turnedOff, QStringLiteral("turned off in the source")},
    };
    QStringList parts;
    for (const auto &[count, what] : kinds)
        if (count > 0)
            parts += QStringLiteral("%1 %2").arg(count).arg(what);
    if (parts.size() == 1)
        parts.first() = parts.first().section(u' ', 1);
    return text + QStringLiteral("; %1 kept off the board (%2)").arg(result.keptOffBoard).arg(parts.join(QStringLiteral("; ")));
}

// What an import read besides what it wrote.
struct SourcesRead
{
    qsizetype skipped = 0; // question archive files without a theme for the board
    QStringList notes;     // what the readers took otherwise than written
};

// Reads each source into the base at path as it goes, in one transaction: rolled back, and
// the file as it was, when anything fails or no source holds anything to import. Errors of
// the base name it.
Content::BaseWriter::Result importSources(const QString &path, const QStringList &sources,
                                          const Content::BaseWriter::Options &options, const Content::SourcePicks &picks,
                                          qint64 totalBytes, SourcesRead &read)
{
    Connection connection(path);
    try {
        connection.open();
        if (!connection.isChangeable())
            throw Error(QStringLiteral("the base is read-only (write-protected)"));
    } catch (const Error &e) {
        throw Error(baseFailureText(path, failureText(e)));
    }
    QString reading; // the source being read, named beside the base's failure
    Content::BaseWriter writer(connection.handle());
    // The base's failures, told from a source's as they pass back through the reader.
    Content::GuardedSink sink(writer);
    Content::Progress progress(terminalProgress(QStringLiteral("importing")), progressDelay());
    progress.setTotal(totalBytes);
    try {
        Content::GuardedSink::guarded([&] { writer.begin(options); });
        qint64 offset = 0;
        QString skippedWhy;
        for (const QString &source : sources) {
            progress.setOffset(offset);
            reading = source;
            try {
                Content::readSource(source, sink, picks, &progress, &read.notes);
            } catch (const Content::NoTheme &e) {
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
            throw Error(QStringLiteral("none of the %1 sources holds a theme of the board game: nothing to import")
                            .arg(read.skipped));
        }
        Content::BaseWriter::Result result;
        Content::GuardedSink::guarded([&] { result = writer.commit(); });
        return result;
    } catch (const Content::SinkFailure &failure) {
        if (failure.ofTheBase)
            throw Error(baseFailureText(path, failure.message, reading, failure.place));
        throw Error(baseFailureText(path, failure.message));
    }
}

} // namespace

int runImport(const QStringList &args)
{
    CommandLine line(QStringLiteral("import"),
                     QStringLiteral("FILE SOURCE... [--as-theme N | --replace-theme N] [--round K] [--create]"),
                     QStringLiteral(
                         "Adds the content of each SOURCE to the base FILE as new themes, categories\n"
                         "and questions, all in one transaction: on any error FILE is left as it was.\n"
                         "\n"
                         "A SOURCE is told by its content, not its name:\n")
                         + Content::sourceFormatsHelp()
                         + QStringLiteral(
                             "Questions with no text the game can show are kept off the board, and so are\n"
                             "those the source turns off (enabled 0)."));
    line.addOption(QCommandLineOption(QStringLiteral("as-theme"),
                                      QStringLiteral("Give the first imported theme the key N, from 1 to 2147483647 "
                                                     "(New game plays theme 1); a theme holding N moves to a "
                                                     "free key."),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(QStringLiteral("replace-theme"),
                                      QStringLiteral("Put the imported theme (one: --round K picks a round) in the "
                                                     "place of theme N, which keeps its key, and its name unless the "
                                                     "source names it. Questions a CSV file names by key (its question key "
                                                     "column, as export writes it) are changed in place, keeping "
                                                     "their pictures; rows without a key are added; the theme's "
                                                     "questions no row names are removed."),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(QStringLiteral("round"),
                                      QStringLiteral("Import only round K (from 1) of each quiz package, "
                                                     "tour K of each question archive file."),
                                      QStringLiteral("K")));
    line.addOption(QCommandLineOption(QStringLiteral("create"),
                                      QStringLiteral("Make FILE, with the game's tables, when it does not exist.")));
    if (!line.parse(args, 2, -1))
        return ExitOk;
    // SQLite's count of its memory takes a lock on every allocation, a cost a large import
    // notices; nothing here reads the count. Only possible before SQLite's first use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    std::optional<qint64> asTheme;
    if (line.isSet(QStringLiteral("as-theme"))) {
        asTheme = line.integerValue(QStringLiteral("as-theme"));
        // Within the keys the editor takes, so that a key is always left above it for the
        // theme it moves and for the next import.
        if (*asTheme < 1 || *asTheme > ThemeKeys::MaxChosenKey)
            throw UsageError(QStringLiteral("--as-theme takes a key from 1 to %1, not %2")
                                 .arg(ThemeKeys::MaxChosenKey).arg(*asTheme));
    }
    std::optional<qint64> replaceTheme;
    if (line.isSet(QStringLiteral("replace-theme"))) {
        if (asTheme)
            throw UsageError(QStringLiteral("--as-theme gives new themes a key, --replace-theme puts one in the "
                                            "place of a theme: not both"));
        replaceTheme = line.integerValue(QStringLiteral("replace-theme"));
    }
    Content::SourcePicks picks;
    if (line.isSet(QStringLiteral("round"))) {
        const qint64 value = line.integerValue(QStringLiteral("round"));
        if (value < 1 || value > 100000)
            throw UsageError(QStringLiteral("--round takes a round's number from 1, not %1").arg(value));
        picks.round = int(value);
    }

    QStringList positional = line.positional();
    const QString path = positional.takeFirst();
    if (replaceTheme)
        return importInPlaceOf(path, positional, picks, *replaceTheme);

    // Every source is there and of a kind that fits the options before the base is touched.
    qint64 totalBytes = 0;
    for (const QString &source : positional) {
        Content::checkPicks(source, Content::sourceFormatOfFile(source), picks);
        totalBytes += QFileInfo(source).size();
    }

    bool created = false;
    if (!QFileInfo::exists(path)) {
        if (!line.isSet(QStringLiteral("create")))
            throw Error(QStringLiteral("%1: no such file (--create makes a new base)").arg(path));
        createBase(path, Schema::Content::Empty);
        created = true;
    }

    Content::BaseWriter::Result result;
    SourcesRead read;
    try {
        result = importSources(path, positional, Content::BaseWriter::Options{asTheme}, picks, totalBytes, read);
    } catch (const Error &e) {
        // What --create made goes too, so that a failed import leaves no new file.
        if (created) {
            QFile::remove(path);
            QFile::remove(LeftJournal::pathOf(path));
            throw;
        }
        // The base's connection is closed: a journal the failure left is played back now.
        throw settledFailure(path, e.message());
    }

    for (const QString &note : read.notes)
        reportError(note);
    reportInfo(importedSummary(path, result));
    if (read.skipped > 0)
        reportInfo(QStringLiteral("%1: skipped %2 of %3 sources: they hold no theme of the board game")
                       .arg(path).arg(read.skipped).arg(positional.size()));
    if (result.movedTheme)
        reportInfo(QStringLiteral("%1: the theme that held key %2 now has key %3")
                       .arg(path).arg(*asTheme).arg(*result.movedTheme));
    if (result.namesCut > 0)
        reportInfo(QStringLiteral("%1: %2 names or answers cut to their column's size")
                       .arg(path).arg(result.namesCut));
    return ExitOk;
}

} // namespace Tool
