#include "basetool/CommandTable.h"

#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "data/Error.h"

#include <QTextStream>

#include <array>

namespace Tool {

namespace {

struct Subcommand
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

constexpr std::array<Subcommand, 9> subcommands{{
    {"new", "make a new base (sample content, or --empty)", runNew},
    {"import", "add the content of quiz packages, CSV files or Access bases", runImport},
    {"export", "write a base's content as a quiz package or a CSV file", runExport},
    {"sheet", "print the host's sheet of a theme as a PDF", runSheet},
    {"check", "tell whether the game can play a base", runCheck},
    {"themes", "list the themes of a base", runThemes},
    {"play", "make a theme the one New game plays", runPlay},
    {"rename", "rename a theme", runRename},
    {"remove", "remove themes with their categories and questions", runRemove},
}};

QString programUsage()
{
    QString text = QStringLiteral("usage: zorvenga-base COMMAND [ARGS...]\n\ncommands:\n");
    for (const Subcommand &command : subcommands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -8)
                    .arg(QString::fromLatin1(command.summary));
    text += QStringLiteral("\n'zorvenga-base COMMAND --help' describes each command.\n");
    return text;
}

} // namespace

bool drawsText(const char *command)
{
    return qstrcmp(command, "sheet") == 0;
}

int runCommandLine(QStringList args)
{
    if (args.isEmpty()) {
        QTextStream(stderr) << programUsage();
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("help")) {
        QTextStream(stdout) << programUsage();
        return ExitOk;
    }
    for (const Subcommand &command : subcommands) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            return command.run(args);
        } catch (const UsageError &e) {
            reportError(QStringLiteral("%1: %2").arg(name, e.message()));
            QTextStream(stderr) << "Try 'zorvenga-base " << name << " --help'.\n";
            return ExitUsage;
        } catch (const Error &e) {
            reportError(e.message());
            return ExitFailure;
        }
    }
    reportError(QStringLiteral("'%1' is not a command").arg(name));
    QTextStream(stderr) << programUsage();
    return ExitUsage;
}

} // namespace Tool
