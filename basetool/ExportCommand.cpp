/*
 * Implements the export command: the format comes from OUT's name, the content from the base, and
 * the counts of what was written go into a closing report. A full export then opens the base again
 * to tell which categories were left behind.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/formats/Export.h"
#include "data/Connection.h"
#include "data/Error.h"
#include "data/ThemeKeys.h"
#include <QCoreApplication>

namespace Tool {

namespace {

// Categories that no theme has are not exported, but for those of key 1, which New game
// plays: the host is told what stayed behind.
void reportLeftOut(const QString &base)
{
    // Its own connection, opened after the export has finished.
    Connection connection(base);
    try {
        for (qint64 key : ThemeKeys::leftoverKeys(connection.handle())) {
            if (key != 1)
                reportInfo(QCoreApplication::translate("zorvenga", "%1: not exported: %2 that no theme has under key %3 (a deleted theme left them)")
                               .arg(base, ThemeKeys::leftovers(connection.handle(), key).text(),
                                    QString::number(key)));
        }
    } catch (const Error &e) {
        // Errors from the key queries are thrown again with the base's path in front, so that the
        // user sees which file they concern.
        throw Error(messageAt(base, e.message()));
    }
}

} // namespace

void describeExport(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Writes the content of the base FILE to OUT, as its name asks:\n")
                        + Content::exportFormatsHelp()
                        + QCoreApplication::translate("zorvenga", "Each theme becomes a round of a package, each category a theme of the\n"
                                                                  "round, in the order the board shows them.\n"
                                                                  "OUT is replaced only when the export succeeds."));
    line.addOption(QCommandLineOption(QStringLiteral("theme"),
                                      QCoreApplication::translate("zorvenga", "Export only the theme whose key is N "
                                                                              "(New game plays theme 1)."),
                                      QStringLiteral("N")));
}

int runExport(const Invocation &call)
{
    const CommandLine &line = call.line();
    // The table demands two arguments and FILE is already taken off, so the first one left is OUT.
    const QString &out = call.arguments().at(0);
    // The name is judged before call.base() looks for FILE, so a wrong suffix is reported even
    // when the base is missing too.
    const Content::ExportFormat *format = Content::exportFormatOf(out);
    if (!format)
        throw UsageError(messageAt(out, Content::exportSuffixesHelp()));
    // Left empty, it stands for all themes.
    std::optional<qint64> theme;
    if (line.isSet(QStringLiteral("theme")))
        theme = line.integerValue(QStringLiteral("theme"));
    const QString &base = call.base();
    Content::Progress progress(terminalProgress(QStringLiteral("exporting")), progressDelay());
    Content::ExportCounts counts;
    Content::exportBase(base, out, *format, theme, &progress, &counts);
    reportInfo(Content::exportReport(out, *format, counts));
    // With --theme the rest was left out on request, so there is nothing to tell.
    if (!theme)
        reportLeftOut(base);
    return ExitOk;
}

} // namespace Tool
