#pragma once

#include <QStringList>

#include <span>

// The command line of zorvenga-base without the program around it: main() makes the
// application and hands over its arguments, and the tests run commands the same way, in
// their own process.
namespace Tool {

class CommandLine;
class Invocation;

// How a command uses the base FILE, its first argument. runCommandLine checks it before the
// command runs, and Invocation opens it so.
enum class BaseUse {
    Reads,         // an existing base, only read
    Writes,        // an existing base, written
    WritesOrMakes, // written; made first, with the game's tables, when it is missing and --create asks
    Makes,         // a new base: the command makes it, and never replaces an existing FILE
};

// One command of the table: what runCommandLine does for every command before its work.
struct Command
{
    const char *name;
    const char *summary;  // its line of the program's usage
    const char *synopsis; // after "usage: zorvenga-base NAME "
    int fewestArguments;  // positional arguments, FILE included
    int mostArguments;    // AnyNumber: no bound
    BaseUse base;
    bool drawsText;       // needs a GUI application (never a window)
    void (*describe)(CommandLine &line); // its paragraph of help and its options
    int (*run)(const Invocation &call);  // its work, once its command line and base are checked
};

constexpr int AnyNumber = -1;

// The commands, in the order the program's usage lists them.
std::span<const Command> commands();

// Runs the command named by args' first element with the rest as its arguments, reporting
// as the program does (messages on standard error, "zorvenga-base: ..."); returns the exit
// code: 0 done, 1 bad input or a refused change, 2 wrong usage.
int runCommandLine(QStringList args);

// Whether the command named needs a GUI application (it draws text).
bool drawsText(const char *command);

} // namespace Tool
