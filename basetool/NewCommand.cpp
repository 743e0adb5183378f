/*
 * Creates a base file for the "new" subcommand. describeNew declares --empty before the arguments
 * are parsed, and runNew then reads that option to choose between bare tables and the sample
 * content. A failure leaves runNew as an exception.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "data/Schema.h"
#include <QCoreApplication>

namespace Tool {

void describeNew(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Makes a new base at FILE with the game's tables and the sample "
                                                                "content, or no content with --empty.\nAn existing FILE is "
                                                                "never replaced."));
    line.addOption(QCommandLineOption(QStringLiteral("empty"), QCoreApplication::translate("zorvenga", "Make the tables only.")));
}

int runNew(const Invocation &call)
{
    const QString &path = call.base();
    const bool empty = call.line().isSet(QStringLiteral("empty"));
    // The success line comes after this call, so a throw from makeBase skips it and no base is
    // reported that was not made.
    call.makeBase(empty ? Schema::Content::Empty : Schema::Content::Sample);
    reportInfo(empty ? QCoreApplication::translate("zorvenga", "%1: made a new base with the game's tables and no content").arg(path)
                     : QCoreApplication::translate("zorvenga", "%1: made a new base with the sample content").arg(path));
    return ExitOk;
}

} // namespace Tool
