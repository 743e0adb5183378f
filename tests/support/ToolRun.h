/*
 * Runs the tool as a separate process and gathers its exit code and both outputs. runTool does it
 * in one go; startTool and finishTool leave the caller room to act meanwhile.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// zorvenga-base run as a program, the way a host runs it.
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline QProcess *startTool(QProcess &process, const QStringList &args)
{
    process.setProgram(QStringLiteral(ZORVENGA_BASE_TOOL));
    process.setArguments(args);
    process.start();
    return &process;
}

inline ToolRun finishTool(QProcess &process)
{
    ToolRun run;
    // A tool that fails to start, crashes or runs past two minutes gives -1 and empty texts.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline ToolRun runTool(const QStringList &args)
{
    QProcess process;
    startTool(process, args);
    return finishTool(process);
}
