/*
 * Finds the command named first on the command line in one constant table and runs it.
 * runCommandLine picks the row and turns exceptions into exit codes; run reads the options and
 * arguments, wraps them in an Invocation and calls the row's function. The same table feeds the
 * usage text, the list given to callers, the answer whether a command draws text and the guess at
 * a mistyped name, so a new command needs its row here and its two functions.
 */
#include "basetool/CommandTable.h"

#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace Tool {

namespace {

// Each command's synopsis, count of arguments and use of the base are declared here, and
// checked here before it runs; its own file gives its help, its options and its work.
constexpr std::array<Command, 9> table{{
    {"new", QT_TRANSLATE_NOOP("zorvenga", "make a new base (sample content, or --empty)"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE [--empty]"), 1, 1, BaseUse::Makes, false, describeNew, runNew},
    {"import", QT_TRANSLATE_NOOP("zorvenga", "add the content of quiz packages, CSV files, Access bases or question archive files"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE SOURCE... [--as-theme N | --replace-theme N] [--round K] [--sheet NAME] [--create] [--again] [--verbose]"),
     2, AnyNumber, BaseUse::WritesOrMakes, false, describeImport, runImport},
    {"export", QT_TRANSLATE_NOOP("zorvenga", "write a base's content as a quiz package or a CSV file"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE OUT [--theme N]"), 2, 2, BaseUse::Reads, false, describeExport, runExport},
    {"sheet", QT_TRANSLATE_NOOP("zorvenga", "print the host's sheet of a theme as a PDF"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE OUT.pdf [--theme N]"), 2, 2, BaseUse::Reads, true, describeSheet, runSheet},
    {"check", QT_TRANSLATE_NOOP("zorvenga", "tell whether the game can play a base"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE"), 1, 1, BaseUse::Reads, false, describeCheck, runCheck},
    {"themes", QT_TRANSLATE_NOOP("zorvenga", "list the themes of a base"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE"), 1, 1, BaseUse::Reads, false, describeThemes, runThemes},
    {"play", QT_TRANSLATE_NOOP("zorvenga", "make a theme the one New game plays"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE N"), 2, 2, BaseUse::Writes, false, describePlay, runPlay},
    {"rename", QT_TRANSLATE_NOOP("zorvenga", "rename a theme"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE N NAME"), 3, 3, BaseUse::Writes, false, describeRename, runRename},
    {"remove", QT_TRANSLATE_NOOP("zorvenga", "remove themes with their categories and questions"),
     QT_TRANSLATE_NOOP("zorvenga", "FILE N..."), 2, AnyNumber, BaseUse::Writes, false, describeRemove, runRemove},
}};

QString programUsage()
{
    QString text = QCoreApplication::translate("zorvenga", "usage: zorvenga-base COMMAND [ARGS...]")
        + QStringLiteral("\n\n") + QCoreApplication::translate("zorvenga", "commands:") + QLatin1Char('\n');
    // The width of -8 pads each name on the right to eight columns, so the summaries line up as
    // long as no name is longer than that.
    for (const Command &command : table)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -8)
                    .arg(QCoreApplication::translate("zorvenga", command.summary));
    text += QLatin1Char('\n')
        + QCoreApplication::translate("zorvenga", "'zorvenga-base COMMAND --help' describes each command.")
        + QLatin1Char('\n');
    return text;
}

// The edits (a character put in, taken out, changed, or two swapped) from one word to another.
qsizetype editDistance(const QString &a, const QString &b)
{
    // d[i][j] is the distance between the first i letters of a and the first j of b. The extra row
    // and column stand for the empty beginning, so an empty word works too: its distance is the
    // other word's length.
    std::vector<std::vector<qsizetype>> d(size_t(a.size()) + 1, std::vector<qsizetype>(size_t(b.size()) + 1));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[size_t(i)][0] = i;
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][size_t(j)] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const size_t x = size_t(i), y = size_t(j);
            // The cheapest of three ways here: a letter taken out, a letter put in, or the last
            // letters matched, which costs 1 only when they differ.
            d[x][y] = std::min({d[x - 1][y] + 1, d[x][y - 1] + 1, d[x - 1][y - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap of neighbours counts as one edit: from "paly" to "play" the cell for "pal"
            // and "pla" drops from 2 to 1, and so does the result. The test on i and j keeps the
            // indexes two back inside the words.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[x][y] = std::min(d[x][y], d[x - 2][y - 2] + 1);
        }
    }
    return d[size_t(a.size())][size_t(b.size())];
}

// The one command nearest to name within two edits (one for a short name); none when there
// is none, or two are as near.
const char *nearestCommand(const QString &name)
{
    // Names are matched exactly when a command is run, so "Import" is no command, but in lower
    // case it is at distance 0 here and "import" is suggested.
    const QString typed = name.toLower();
    const qsizetype most = typed.size() <= 3 ? 1 : 2;
    const char *nearest = nullptr;
    // Starting one past the limit means that a command farther away than most can never become the
    // nearest.
    qsizetype best = most + 1;
    bool tie = false;
    for (const Command &command : table) {
        const qsizetype distance = editDistance(typed, QString::fromLatin1(command.name));
        // A nearer command also clears an earlier tie, so only a tie at the final best distance
        // counts. "emport" is one edit from both "import" and "export", and nothing is suggested.
        if (distance < best) {
            best = distance;
            nearest = command.name;
            tie = false;
        } else if (distance == best) {
            tie = true;
        }
    }
    return tie ? nullptr : nearest;
}

// What every command does before its work: its command line read (or its help shown), its
// count of arguments and its base checked as the table says.
int run(const Command &command, const QStringList &args)
{
    CommandLine line(QString::fromLatin1(command.name), QCoreApplication::translate("zorvenga", command.synopsis));
    // The command's own options have to be added before parse, which reads the arguments by them.
    command.describe(line);
    if (command.base == BaseUse::WritesOrMakes)
        line.addOption(QCommandLineOption(QStringLiteral("create"),
                                          QCoreApplication::translate("zorvenga", "Make FILE, with the game's tables, when it does not exist.")));
    if (!line.parse(args, command.fewestArguments, command.mostArguments))
        return ExitOk;
    // The Invocation keeps a reference to line, so both live until the command returns. It takes
    // FILE off the arguments at once, which is why each row of the table asks for at least one.
    const Invocation call(line, command.base);
    return command.run(call);
}

} // namespace

std::span<const Command> commands()
{
    return table;
}

bool drawsText(const char *command)
{
    // An unknown name falls through to false.
    for (const Command &entry : table)
        if (qstrcmp(command, entry.name) == 0)
            return entry.drawsText;
    return false;
}

int runCommandLine(QStringList args)
{
    // takeFirst below needs an element, so an empty command line ends here, with the usage on
    // standard error; asked for by name, the same text goes to standard output.
    if (args.isEmpty()) {
        QTextStream(stderr) << programUsage();
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("help")) {
        QTextStream(stdout) << programUsage();
        return ExitOk;
    }
    for (const Command &command : table) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            // Returning from inside the loop means that the lines after it are reached only when
            // no row has the name.
            return run(command, args);
        } catch (const UsageError &e) {
            // Wrong usage names the command and points to its help; an Error reports its own
            // message alone and gives ExitFailure.
            reportError(messageAt(name, e.message()));
            QTextStream(stderr) << QCoreApplication::translate("zorvenga", "Try 'zorvenga-base %1 --help'.").arg(name)
                                << "\n";
            return ExitUsage;
        } catch (const Error &e) {
            reportError(e.message());
            return ExitFailure;
        }
    }
    reportError(QCoreApplication::translate("zorvenga", "'%1' is not a command").arg(name));
    // As git does: the nearest command, when one is near enough to be a slip of the fingers.
    if (const char *nearest = nearestCommand(name)) {
        // The suggestion takes the place of the full usage text, which is printed only when no
        // single command is near; the exit code is the same.
        QTextStream(stderr) << "\n" << QCoreApplication::translate("zorvenga", "The most similar command is") << "\n\t"
                            << nearest << "\n";
        return ExitUsage;
    }
    QTextStream(stderr) << programUsage();
    return ExitUsage;
}

} // namespace Tool
