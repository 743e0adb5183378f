#pragma once

// The content tool's command line run in the test's own process, as its main() runs it, so
// that what the test sets up for the process (a VFS of its own, dropped privileges) holds
// for the tool too.

#include "ContentFiles.h"
#include "basetool/CommandTable.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ToolInProcess {

struct Run
{
    int exitCode = -1;
    QString err;
};

// Runs the tool with args; what it says on standard error is kept (in errFile, then in the
// result), what it reports on standard output goes nowhere.
inline Run run(const QStringList &args, const QString &errFile)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedErr = ::dup(2);
    const int savedOut = ::dup(1);
    FILE *file = std::fopen(QFile::encodeName(errFile).constData(), "w");
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(::fileno(file), 2);
    ::dup2(null, 1);
    Run result;
    result.exitCode = Tool::runCommandLine(args);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedErr, 2);
    ::dup2(savedOut, 1);
    ::close(savedErr);
    ::close(savedOut);
    ::close(null);
    std::fclose(file);
    result.err = QString::fromUtf8(ContentFiles::fileBytes(errFile));
    return result;
}

} // namespace ToolInProcess
