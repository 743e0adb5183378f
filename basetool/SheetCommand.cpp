/*
 * Writes a theme's questions and answers to a PDF for the host. describeSheet gives --theme the
 * default 1, so runSheet can read the option without asking whether it was set. The output name
 * and the key are both checked before writeSheet is called, and the page count it returns goes
 * into the report.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/sheet/SheetWriter.h"
#include <QCoreApplication>

namespace Tool {

void describeSheet(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Writes the host's sheet of a theme of the base FILE as a PDF: the\n"
                                                                "board's categories in board order, each value with its question and\n"
                                                                "its answer, on numbered A4 pages."));
    line.addOption(QCommandLineOption(QStringLiteral("theme"),
                                      QCoreApplication::translate("zorvenga", "The theme's key (default 1, the theme New "
                                                                              "game plays)."),
                                      QStringLiteral("N"), QStringLiteral("1")));
}

int runSheet(const Invocation &call)
{
    const QString &out = call.arguments().at(0);
    // The test ignores case, so "sheet.PDF" passes. A wrong ending counts as wrong usage.
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw UsageError(QCoreApplication::translate("zorvenga", "%1: OUT must end in .pdf").arg(out));
    Content::Progress progress(terminalProgress(QCoreApplication::translate("zorvenga", "writing the sheet")), progressDelay());
    // A value that is not a whole number throws UsageError here, before any page is written.
    const qint64 theme = call.line().integerValue(QStringLiteral("theme"));
    const int pages = Content::writeSheet(call.base(), out, theme, &progress);
    reportInfo(QCoreApplication::translate("zorvenga", "%1: wrote the sheet of theme %2 on %n page(s)", nullptr, pages)
                   .arg(out).arg(theme));
    return ExitOk;
}

} // namespace Tool
