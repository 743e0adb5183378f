/*
 * Implements the check command: it prints the report of Content::checkBase line by line and turns
 * its verdict into the exit code.
 */
#include "basetool/Commands.h"
#include "basetool/Invocation.h"
#include "basetool/ToolSupport.h"
#include "content/base/BaseCheck.h"

#include <QCoreApplication>
#include <QTextStream>

namespace Tool {

void describeCheck(CommandLine &line)
{
    line.setDescription(QCoreApplication::translate("zorvenga", "Tells whether the game can play the base FILE: the file's integrity,\n"
                                                                "the tables and columns the game and the editor need, categories and\n"
                                                                "questions that point nowhere, questions without text, value or answer,\n"
                                                                "and the board of theme 1 (at most 7 rows of 6 values).\n"
                                                                "Exits with 1 when the game could not play theme 1."));
}

int runCheck(const Invocation &call)
{
    // A missing FILE makes call.base() throw, so the check itself does not start and nothing is
    // printed here.
    const Content::CheckReport report = Content::checkBase(call.base());
    QTextStream out(stdout);
    for (const QString &reportLine : report.lines)
        out << reportLine << "\n";
    // The lines printed have no say in the exit code: only the playable flag decides it.
    return report.playable ? ExitOk : ExitFailure;
}

} // namespace Tool
