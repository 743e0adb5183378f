// zorvenga-base: makes, fills, exports and checks the game's base.mdb.

#include "basetool/CommandTable.h"
#include "basetool/ToolSupport.h"
#include "translations/UserLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

namespace {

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
    const bool drawsText = argc > 1 && Tool::drawsText(argv[1]);
    if (drawsText && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (drawsText)
        qInstallMessageHandler(dropRuntimeFolderWarning);
    std::unique_ptr<QCoreApplication> application =
        drawsText ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
    UserLanguage::install(*application);
    Tool::applyLockWait();
    return Tool::runCommandLine(application->arguments().mid(1));
}
