// zorvenga-themes: the window of a base's themes, for the host at the desktop.

#include "data/Error.h"
#include "platform/Appearance.h"
#include "themes/BaseLocation.h"
#include "themes/ThemeDesk.h"
#include "themes/ThemesWindow.h"
#include "translations/UserLanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

// Settles which base to open before any window exists, then builds the desk on that path and the
// window on the desk. The exit code is 2 for more than one BASE without --import, 1 when an Error
// stops the choice of a base, and otherwise what the event loop returns.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Comes before the first translate() call, since those texts are looked up at once and not
    // again later.
    UserLanguage::install(application);
    QApplication::setApplicationName(QStringLiteral("zorvenga-themes"));
    QApplication::setApplicationDisplayName(QCoreApplication::translate("zorvenga", "Zorvenga themes"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.zorvenga.Zorvenga.Themes"));
    Appearance::installFontSubstitutes();

    QCommandLineParser line;
    line.setApplicationDescription(QCoreApplication::translate(
        "zorvenga", "The themes of a base of Zorvenga: the one New game plays, import, export, the host's sheet.\n"
                    "Without BASE, the base the game plays: base.mdb of this folder when there is one, otherwise\n"
                    "your own (made from the sample content the first time)."));
    line.addHelpOption();
    const QCommandLineOption importOption(
        QStringLiteral("import"),
        QCoreApplication::translate("zorvenga", "Shows what the files SOURCE... hold and, when you agree, imports them "
                                                "into your own base (as a file manager opens them with this window)."));
    line.addOption(importOption);
    line.addPositionalArgument(QStringLiteral("BASE"),
                               QCoreApplication::translate("zorvenga", "The base to open (with --import: the files to import)."),
                               QStringLiteral("[BASE | --import SOURCE...]"));
    // Ends the program itself for --help or an unknown option, so the code below sees only a
    // well-formed line.
    line.process(application);
    const QStringList positional = line.positionalArguments();
    const bool importing = line.isSet(importOption);
    // The menu entry starts it with --import and no file: it then opens the base as without it.
    if (!importing && positional.size() > 1)
        line.showHelp(2);

    QString base;
    try {
        // A BASE named on the line is taken as given: it is neither looked for nor made from the
        // sample here.
        if (!importing && !positional.isEmpty()) {
            base = positional.first();
        } else {
            const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // A file opened from a file manager goes into the user's own base, wherever it lies.
            base = importing && !positional.isEmpty() ? BaseLocation::ownBase(environment)
                             : BaseLocation::playedBase(QDir::currentPath(), environment);
            // An empty path means no place for a base was found, and has to stop here, before a
            // base would be made at it.
            if (base.isEmpty())
                throw Error(QCoreApplication::translate("zorvenga", "neither XDG_DATA_HOME nor HOME is set"));
            BaseLocation::makeFromSampleIfMissing(base);
        }
    } catch (const Error &e) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), e.message());
        return 1;
    }

    // The window keeps a reference to the desk, so the desk is declared first and destroyed last.
    ThemeDesk desk(base);
    ThemesWindow window(desk);
    window.show();
    if (importing && !positional.isEmpty()) {
        QStringList sources;
        for (const QString &source : positional)
            sources += QFileInfo(source).absoluteFilePath();
        window.offerFiles(sources);
    }
    return application.exec();
}
