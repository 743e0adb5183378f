#include "basetool/CommandTable.h"

#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "data/Error.h"

#include <QCoreApplication>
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
    {"new", QT_TRANSLATE_NOOP("zorvenga", "make a new base (sample content, or --empty)"), runNew},
    {"import", QT_TRANSLATE_NOOP("zorvenga", "add the content of quiz packages, CSV files or Access bases"), runImport},
    {"export", QT_TRANSLATE_NOOP("zorvenga", "write a base's content as a quiz package or a CSV file"), runExport},
    {"sheet", QT_TRANSLATE_NOOP("zorvenga", "print the host's sheet of a theme as a PDF"), runSheet},
    {"check", QT_TRANSLATE_NOOP("zorvenga", "tell whether the game can play a base"), runCheck},
    {"themes", QT_TRANSLATE_NOOP("zorvenga", "list the themes of a base"), runThemes},
    {"play", QT_TRANSLATE_NOOP("zorvenga", "make a theme the one New game plays"), runPlay},
    {"rename", QT_TRANSLATE_NOOP("zorvenga", "rename a theme"), runRename},
    {"remove", QT_TRANSLATE_NOOP("zorvenga", "remove themes with their categories and questions"), runRemove},
}};

QString programUsage()
{
    QString text = QCoreApplication::translate("zorvenga", "usage: zorvenga-base COMMAND [ARGS...]")
        + QStringLiteral("\n\n") + QCoreApplication::translate("zorvenga", "commands:") + QLatin1Char('\n');
    for (const Subcommand &command : subcommands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -8)
                    .arg(QCoreApplication::translate("zorvenga", command.summary));
    text += QLatin1Char('\n')
        + QCoreApplication::translate("zorvenga", "'zorvenga-base COMMAND --help' describes each command.")
        + QLatin1Char('\n');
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
    QTextStream(stderr) << programUsage();
    return ExitUsage;
}

} // namespace Tool
