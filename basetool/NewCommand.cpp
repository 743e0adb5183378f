#include "basetool/Commands.h"
#include "basetool/ToolSupport.h"
#include "data/Schema.h"
#include <QCoreApplication>

namespace Tool {

int runNew(const QStringList &args)
{
    CommandLine line(QStringLiteral("new"), QCoreApplication::translate("zorvenga", "FILE [--empty]"),
                     QCoreApplication::translate("zorvenga", "Makes a new base at FILE with the game's tables and the sample "
                                    "content, or no content with --empty.\nAn existing FILE is "
                                    "never replaced."));
    line.addOption(QCommandLineOption(QStringLiteral("empty"),
                                               QCoreApplication::translate("zorvenga", "Make the tables only.")));
    if (!line.parse(args, 1, 1))
        return ExitOk;
    const QString path = line.positional().at(0);
    const bool empty = line.isSet(QStringLiteral("empty"));
    createBase(path, empty ? Schema::Content::Empty : Schema::Content::Sample);
    reportInfo(empty ? QCoreApplication::translate("zorvenga", "%1: made a new base with the game's tables and no content").arg(path)
                     : QCoreApplication::translate("zorvenga", "%1: made a new base with the sample content").arg(path));
    return ExitOk;
}

} // namespace Tool
