#pragma once

#include <QStringList>

// The subcommands of zorvenga-base. Each takes its own arguments (after the command's name),
// reports on standard output and standard error, and returns the exit code. Each may throw
// Tool::UsageError for wrong usage and Error for bad input; main() reports both.
namespace Tool {

int runNew(const QStringList &args);
int runImport(const QStringList &args);
int runExport(const QStringList &args);
int runSheet(const QStringList &args);
int runCheck(const QStringList &args);
int runThemes(const QStringList &args);
int runPlay(const QStringList &args);
int runRename(const QStringList &args);
int runRemove(const QStringList &args);

} // namespace Tool
