#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "content/sheet/SheetWriter.h"
#include <QCoreApplication>

namespace Tool {

int runSheet(const QStringList &args)
{
    CommandLine line(QStringLiteral("sheet"), QCoreApplication::translate("zorvenga", "FILE OUT.pdf [--theme N]"),
                     QCoreApplication::translate("zorvenga", "Writes the host's sheet of a theme of the base FILE as a PDF: the\n"
                                    "board's categories in board order, each value with its question and\n"
                                    "its answer, on numbered A4 pages."));
    line.addOption(QCommandLineOption(QStringLiteral("theme"),
                                      QCoreApplication::translate("zorvenga", "The theme's key (default 1, the theme New "
                                                     "game plays)."),
                                      QStringLiteral("N"), QStringLiteral("1")));
    if (!line.parse(args, 2, 2))
        return ExitOk;
    const QString out = line.positional().at(1);
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw UsageError(QCoreApplication::translate("zorvenga", "%1: OUT must end in .pdf").arg(out));
    Content::Progress progress(terminalProgress(QCoreApplication::translate("zorvenga", "writing the sheet")), progressDelay());
    const qint64 theme = line.integerValue(QStringLiteral("theme"));
    const int pages = Content::writeSheet(line.positional().at(0), out, theme, &progress);
    reportInfo(QCoreApplication::translate("zorvenga", "%1: wrote the sheet of theme %2 on %n page(s)", nullptr, pages)
                   .arg(out).arg(theme));
    return ExitOk;
}

} // namespace Tool
