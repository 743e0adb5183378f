// zorvenga-base: makes, fills, exports and checks the game's base.mdb.

#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "data/Error.h"
#include "translations/UserLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <array>
#include <memory>

namespace {

struct Subcommand
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

constexpr std::array<Subcommand, 9> subcommands{{
    {"new", QT_TRANSLATE_NOOP("zorvenga", "make a new base (sample content, or --empty)"), Tool::runNew},
    {"import", QT_TRANSLATE_NOOP("zorvenga", "add the content of quiz packages, CSV files or Access bases"), Tool::runImport},
    {"export", QT_TRANSLATE_NOOP("zorvenga", "write a base's content as a quiz package or a CSV file"), Tool::runExport},
    {"sheet", QT_TRANSLATE_NOOP("zorvenga", "print the host's sheet of a theme as a PDF"), Tool::runSheet},
    {"check", QT_TRANSLATE_NOOP("zorvenga", "tell whether the game can play a base"), Tool::runCheck},
    {"themes", QT_TRANSLATE_NOOP("zorvenga", "list the themes of a base"), Tool::runThemes},
    {"play", QT_TRANSLATE_NOOP("zorvenga", "make a theme the one New game plays"), Tool::runPlay},
    {"rename", QT_TRANSLATE_NOOP("zorvenga", "rename a theme"), Tool::runRename},
    {"remove", QT_TRANSLATE_NOOP("zorvenga", "remove themes with their categories and questions"), Tool::runRemove},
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

// The offscreen platform asks for a runtime folder that a sheet never uses; a machine without
// a login session has none, and Qt's warning about it is no news to the user.
void dropRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Only the sheet draws text, which needs a GUI application (never a window).
    const bool drawsText = argc > 1 && qstrcmp(argv[1], "sheet") == 0;
    if (drawsText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (drawsText)
        qInstallMessageHandler(dropRuntimeFolderWarning);
    std::unique_ptr<QCoreApplication> application =
        drawsText ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
    UserLanguage::install(*application);
    QStringList args = application->arguments().mid(1);
    Tool::applyLockWait();

    if (args.isEmpty()) {
        QTextStream(stderr) << programUsage();
        return Tool::ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("help")) {
        QTextStream(stdout) << programUsage();
        return Tool::ExitOk;
    }
    for (const Subcommand &command : subcommands) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            return command.run(args);
        } catch (const Tool::UsageError &e) {
            Tool::reportError(QStringLiteral("%1: %2").arg(name, e.message()));
            QTextStream(stderr) << QCoreApplication::translate("zorvenga", "Try 'zorvenga-base %1 --help'.").arg(name)
                                << "\n";
            return Tool::ExitUsage;
        } catch (const Error &e) {
            Tool::reportError(e.message());
            return Tool::ExitFailure;
        }
    }
    Tool::reportError(QCoreApplication::translate("zorvenga", "'%1' is not a command").arg(name));
    QTextStream(stderr) << programUsage();
    return Tool::ExitUsage;
}
