#pragma once

// The commands of zorvenga-base, each in a file of its own. The command table (CommandTable.cpp)
// declares each one's synopsis, count of arguments and use of the base, and checks them
// before the command runs; each command gives its paragraph of help and its options
// (describe...) and does its work (run...), reporting on standard output and standard error
// and returning the exit code. A command may throw Tool::UsageError for wrong usage and Error
// for bad input; runCommandLine reports both.
namespace Tool {

class CommandLine;
class Invocation;

void describeNew(CommandLine &line);
int runNew(const Invocation &call);
void describeImport(CommandLine &line);
int runImport(const Invocation &call);
void describeExport(CommandLine &line);
int runExport(const Invocation &call);
void describeSheet(CommandLine &line);
int runSheet(const Invocation &call);
void describeCheck(CommandLine &line);
int runCheck(const Invocation &call);
void describeThemes(CommandLine &line);
int runThemes(const Invocation &call);
void describePlay(CommandLine &line);
int runPlay(const Invocation &call);
void describeRename(CommandLine &line);
int runRename(const Invocation &call);
void describeRemove(CommandLine &line);
int runRemove(const Invocation &call);

} // namespace Tool
