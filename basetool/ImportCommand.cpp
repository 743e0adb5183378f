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
#include "data/StagedWrite.h"
#include "data/ThemeKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sqlite3.h>

namespace Tool {

namespace {

QString importedSummary(const QString &path, const Content::BaseWriter::Result &result)
{
    const QString text = QCoreApplication::translate("zorvenga", "%1: imported %2 in %3 and %4")
                             .arg(path,
                                  QCoreApplication::translate("zorvenga", "%n question(s)", "imported", int(result.questions)),
                                  QCoreApplication::translate("zorvenga", "%n theme(s)", "in", int(result.themes)),
                                  QCoreApplication::translate("zorvenga", "%n categor(y|ies)", "in", int(result.categories)));
    if (result.keptOffBoard == 0)
        return text + QCoreApplication::translate("zorvenga", "; none kept off the board");
    // Each kind said as what it is; the count only when there is more than one kind.
    const qsizetype turnedOff = result.keptOffBoard - result.mediaAlone - result.withoutText;
    const auto kind = [](qsizetype count, const char *what) {
        return QStringLiteral("%1 %2").arg(count).arg(QCoreApplication::translate("zorvenga", what, nullptr, int(count)));
    };
    QStringList parts;
    if (result.mediaAlone > 0)
        parts += kind(result.mediaAlone, QT_TRANSLATE_NOOP("zorvenga", "nothing the game can show: a picture, a sound or a video alone"));
    if (result.withoutText > 0)
        parts += kind(result.withoutText, QT_TRANSLATE_NOOP("zorvenga", "no question text"));
    if (turnedOff > 0)
        parts += kind(turnedOff, QT_TRANSLATE_NOOP("zorvenga", "turned off in the source"));
    if (parts.size() == 1)
        parts.first() = parts.first().section(u' ', 1);
    return text + QCoreApplication::translate("zorvenga", "; %n kept off the board (%1)", nullptr, int(result.keptOffBoard))
                      .arg(parts.join(QStringLiteral("; ")));
}

// What an import read besides what it wrote.
struct SourcesRead
{
    qsizetype skipped = 0; // question archive files without a theme for the board
    QStringList notes;     // what the readers took otherwise than written
};

// Reads each source into the base at path, in one transaction that holds the base's lock
// only for a moment (see StagedWrite): the file as it was when anything fails or no source
// holds anything to import. Errors of the base name it.
Content::BaseWriter::Result importSources(const QString &path, const QStringList &sources,
                                          const Content::BaseWriter::Options &options, const Content::SourcePicks &picks,
                                          qint64 totalBytes, SourcesRead &read)
{
    Connection connection(path);
    try {
        connection.open();
        if (!connection.isChangeable())
            throw Error(QCoreApplication::translate("zorvenga", "the base is read-only (write-protected)"));
    } catch (const Error &e) {
        throw Error(baseFailureText(path, failureText(e)));
    }
    Content::BaseWriter::Result result;
    bool sourceFailed = false;
    // Run afresh should another program write the base meanwhile.
    const auto write = [&](sqlite3 *db) {
        read = SourcesRead();
        QString reading; // the source being read, named beside the base's failure
        Content::BaseWriter writer(db);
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
                throw Error(QCoreApplication::translate("zorvenga", "none of the %1 sources holds a theme of the board game: nothing to import")
                                .arg(read.skipped));
            }
            Content::GuardedSink::guarded([&] { result = writer.commit(); });
        } catch (const Content::SinkFailure &failure) {
            if (failure.ofTheBase)
                throw Error(baseFailureText(path, failure.message, reading, failure.place));
            throw Error(baseFailureText(path, failure.message));
        } catch (const Error &) {
            sourceFailed = true; // said as the source's, never as the base's
            throw;
        }
    };
    try {
        StagedWrite::run(connection, write);
    } catch (const Error &e) {
        if (sourceFailed || e.message().startsWith(path + QStringLiteral(": ")))
            throw;
        throw Error(baseFailureText(path, failureText(e)));
    }
    return result;
}

} // namespace

int runImport(const QStringList &args)
{
    CommandLine line(QStringLiteral("import"),
                     QCoreApplication::translate("zorvenga", "FILE SOURCE... [--as-theme N | --replace-theme N] [--round K] [--sheet NAME] [--create]"),
                     QCoreApplication::translate("zorvenga", "Adds the content of each SOURCE to the base FILE as new themes, categories\n"
                         "and questions, all in one transaction: on any error FILE is left as it was.\n"
                         "\n"
                         "A SOURCE is told by its content, not its name:\n")
                         + Content::sourceFormatsHelp()
                         + QCoreApplication::translate("zorvenga", "Questions with no text the game can show are kept off the board, and so are\n"
                             "those the source turns off (enabled 0)."));
    line.addOption(QCommandLineOption(QStringLiteral("as-theme"),
                                      QCoreApplication::translate("zorvenga", "Give the first imported theme the key N, from 1 to 2147483647 "
                                                     "(New game plays theme 1); a theme holding N moves to a "
                                                     "free key."),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(QStringLiteral("replace-theme"),
                                      QCoreApplication::translate("zorvenga", "Put the imported theme (one: --round K picks a round) in the "
                                                     "place of theme N, which keeps its key, and its name unless the "
                                                     "source names it. Questions a CSV file names by key (its question key "
                                                     "column, as export writes it) are changed in place, keeping "
                                                     "their pictures, and their enabled flags when the file has no "
                                                     "enabled column; rows without a key are added; the theme's "
                                                     "questions and categories no row names are removed (a question "
                                                     "holding a picture only with --drop-pictures). A key of another "
                                                     "theme's question or category is refused. The board keeps the "
                                                     "order it has: rows put in another order do not reorder it."),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(QStringLiteral("drop-pictures"),
                                      QCoreApplication::translate("zorvenga", "With --replace-theme: remove the questions no row names also when "
                                                     "they hold a picture, which goes with them (without it such a "
                                                     "replace is refused, naming them).")));
    line.addOption(QCommandLineOption(QStringLiteral("round"),
                                      QCoreApplication::translate("zorvenga", "Import only round K (from 1) of each quiz package, "
                                                     "tour K of each question archive file."),
                                      QStringLiteral("K")));
    line.addOption(QCommandLineOption(QStringLiteral("sheet"),
                                      QCoreApplication::translate("zorvenga", "Read the sheet NAME of each workbook "
                                                                              "(.xlsx, .ods, .xls) instead of its first."),
                                      QCoreApplication::translate("zorvenga", "NAME")));
    line.addOption(QCommandLineOption(QStringLiteral("create"),
                                      QCoreApplication::translate("zorvenga", "Make FILE, with the game's tables, when it does not exist.")));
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
            throw UsageError(QCoreApplication::translate("zorvenga", "--as-theme takes a key from 1 to %1, not %2")
                                 .arg(ThemeKeys::MaxChosenKey).arg(*asTheme));
    }
    std::optional<qint64> replaceTheme;
    if (line.isSet(QStringLiteral("replace-theme"))) {
        if (asTheme)
            throw UsageError(QCoreApplication::translate("zorvenga", "--as-theme gives new themes a key, --replace-theme puts one in the "
                                            "place of a theme: not both"));
        replaceTheme = line.integerValue(QStringLiteral("replace-theme"));
    }
    Content::SourcePicks picks;
    if (line.isSet(QStringLiteral("round"))) {
        const qint64 value = line.integerValue(QStringLiteral("round"));
        if (value < 1 || value > 100000)
            throw UsageError(QCoreApplication::translate("zorvenga", "--round takes a round's number from 1, not %1").arg(value));
        picks.round = int(value);
    }
    if (line.isSet(QStringLiteral("sheet")))
        picks.sheet = line.value(QStringLiteral("sheet"));

    QStringList positional = line.positional();
    const QString path = positional.takeFirst();
    if (replaceTheme)
        return importInPlaceOf(path, positional, picks, *replaceTheme, line.isSet(QStringLiteral("drop-pictures")));
    if (line.isSet(QStringLiteral("drop-pictures")))
        throw UsageError(QCoreApplication::translate("zorvenga", "--drop-pictures goes with --replace-theme"));

    // Every source is there and of a kind that fits the options before the base is touched.
    qint64 totalBytes = 0;
    for (const QString &source : positional) {
        Content::checkPicks(source, Content::sourceFormatOfFile(source), picks);
        totalBytes += QFileInfo(source).size();
    }

    bool created = false;
    if (!QFileInfo::exists(path)) {
        if (!line.isSet(QStringLiteral("create")))
            throw Error(QCoreApplication::translate("zorvenga", "%1: no such file (--create makes a new base)").arg(path));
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
        reportInfo(QCoreApplication::translate("zorvenga", "%1: skipped %2 of %3 sources: they hold no theme of the board game")
                       .arg(path).arg(read.skipped).arg(positional.size()));
    if (result.movedTheme)
        reportInfo(QCoreApplication::translate("zorvenga", "%1: the theme that held key %2 now has key %3")
                       .arg(path).arg(*asTheme).arg(*result.movedTheme));
    if (result.namesCut > 0)
        reportInfo(QCoreApplication::translate("zorvenga", "%1: %2 names or answers cut to their column's size")
                       .arg(path).arg(result.namesCut));
    return ExitOk;
}

} // namespace Tool
