/*
 * Checks the options of an import and sends it one of two ways: --replace-theme hands the work to
 * importInPlaceOf, and other runs add new themes through importSources. On the adding way the
 * order is options, sources, base, so wrong usage or an unfit source is told before a file is
 * made. A failure then either removes the base this run created or settles the one that was there,
 * and a success ends with the notes and the report.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ReplaceTheme.h"
#include "basetool/ToolSupport.h"
#include "content/formats/FileImport.h"
#include "content/formats/ContentSource.h"
#include "content/core/Progress.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/LeftJournal.h"
#include "data/Schema.h"
#include "data/ThemeKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <sqlite3.h>

namespace Tool {

// runImport asks for these options by the same strings, so a renamed one has to change in both
// places. An option with a value name at its end takes a value; drop-pictures, again and verbose
// have none and are plain flags.
void describeImport(CommandLine &line)
{
    line.setDescription(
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
    line.addOption(QCommandLineOption(QStringLiteral("again"),
                                      QCoreApplication::translate("zorvenga", "Import a theme also when the base holds one of the same name "
                                                     "with the same categories and questions (such a theme is left "
                                                     "out otherwise, and named).")));
    line.addOption(QCommandLineOption(QStringLiteral("verbose"),
                                      QCoreApplication::translate("zorvenga", "Name every name or answer cut to its column's size and every "
                                                     "question whose accepted answers or comment did not fit, "
                                                     "not only the first few.")));
    line.addOption(QCommandLineOption(QStringLiteral("sheet"),
                                      QCoreApplication::translate("zorvenga", "Read the sheet NAME of each workbook "
                                                                              "(.xlsx, .ods, .xls) instead of its first."),
                                      QCoreApplication::translate("zorvenga", "NAME")));
    // --create, listed last, comes with the use of the base the command table declares (WritesOrMakes).
}

int runImport(const Invocation &call)
{
    const CommandLine &line = call.line();
    // SQLite's count of its memory takes a lock on every allocation, a cost a large import
    // notices; nothing here reads the count. Only possible before SQLite's first use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    // Empty means that no key was asked for, which differs from any number typed: --as-theme 0 is
    // refused below, not taken as absent.
    std::optional<qint64> asTheme;
    if (line.isSet(QStringLiteral("as-theme"))) {
        asTheme = line.integerValue(QStringLiteral("as-theme"));
        // Within the keys the editor takes, so that a key is always left above it for the
        // theme it moves and for the next import.
        if (*asTheme < 1 || *asTheme > ThemeKeys::MaxChosenKey)
            throw UsageError(QCoreApplication::translate("zorvenga", "--as-theme takes a key from 1 to %1, not %2")
                                 .arg(ThemeKeys::MaxChosenKey).arg(*asTheme));
    }
    // Also marks which way the run goes: once it holds a key, nothing new is added beside the
    // theme and the call to importInPlaceOf below ends the run.
    std::optional<qint64> replaceTheme;
    if (line.isSet(QStringLiteral("replace-theme"))) {
        if (asTheme)
            throw UsageError(QCoreApplication::translate("zorvenga", "--as-theme gives new themes a key, --replace-theme puts one in the "
                                            "place of a theme: not both"));
        replaceTheme = line.integerValue(QStringLiteral("replace-theme"));
    }
    // Both picks narrow what is read from a source, so they are filled before the ways part and
    // serve either one.
    Content::SourcePicks picks;
    if (line.isSet(QStringLiteral("round"))) {
        const qint64 value = line.integerValue(QStringLiteral("round"));
        if (value < 1 || value > 100000)
            throw UsageError(QCoreApplication::translate("zorvenga", "--round takes a round's number from 1, not %1").arg(value));
        // The upper bound above keeps this conversion exact: without it 4294967297 would not fit
        // an int and could turn into round 1.
        picks.round = int(value);
    }
    if (line.isSet(QStringLiteral("sheet")))
        picks.sheet = line.value(QStringLiteral("sheet"));

    const QStringList &sources = call.arguments();
    // This way leaves before baseToMake is asked, so the creation and clean-up further down belong
    // to imports that add themes.
    if (replaceTheme)
        return importInPlaceOf(call, picks, *replaceTheme, line.isSet(QStringLiteral("drop-pictures")),
                               line.isSet(QStringLiteral("verbose")));
    // Only runs without --replace-theme get this far, so the flag alone is enough to refuse.
    if (line.isSet(QStringLiteral("drop-pictures")))
        throw UsageError(QCoreApplication::translate("zorvenga", "--drop-pictures goes with --replace-theme"));

    // Every source is there and of a kind that fits the options before the base is touched.
    const qint64 totalBytes = Content::checkSources(sources, picks);

    // The first look at FILE on this way: it throws when the file is missing and --create was not
    // given.
    const QString &path = call.base();
    // Remembered because after makeBase the file exists, and the handler below has to know whether
    // this run made it or the user already had it.
    const bool created = call.baseToMake();
    if (created)
        call.makeBase(Schema::Content::Empty);

    // The fields are filled by position: the key for the first new theme, then whether a theme the
    // base already holds is imported again.
    const Content::BaseWriter::Options options{asTheme, line.isSet(QStringLiteral("again"))};
    // Declared outside the try block because the notes and the report below need it after the
    // import has ended.
    Content::ImportOutcome read;
    try {
        // The total of bytes from checkSources goes along with the progress object, so the sources
        // are measured before the work begins.
        Content::Progress progress(terminalProgress(QStringLiteral("importing")), progressDelay());
        read = Content::importSources(path, sources, options, picks, totalBytes, progress);
    } catch (const Error &e) {
        // What --create made goes too, so that a failed import leaves no new file.
        if (created) {
            // Safe to delete only because created is true: a base that was there before is never
            // removed, its failure goes to settledFailure instead. The journal beside the new file
            // goes as well, and the bare throw passes the first error on unchanged.
            QFile::remove(path);
            QFile::remove(LeftJournal::pathOf(path));
            throw;
        }
        // The base's connection is closed: a journal the failure left is played back now.
        throw settledFailure(path, e.message());
    }

    // Notes come through reportError but do not make the import a failure: the exit code stays
    // ExitOk.
    for (const QString &note : read.notes)
        reportError(note);
    // The report gets the options as well as the outcome, and --verbose decides whether it names
    // every shortened entry or just the first few.
    for (const QString &said : Content::importReport(path, read, options, line.isSet(QStringLiteral("verbose"))))
        reportInfo(said);
    return ExitOk;
}

} // namespace Tool
