#pragma once

#include <QStringList>

// The command line of zorvenga-base without the program around it: main() makes the
// application and hands over its arguments, and the tests run commands the same way, in
// their own process.
namespace Tool {

// Runs the command named by args' first element with the rest as its arguments, reporting
// as the program does (messages on standard error, "zorvenga-base: ..."); returns the exit
// code: 0 done, 1 bad input or a refused change, 2 wrong usage.
int runCommandLine(QStringList args);

// Whether the command named needs a GUI application (it draws text).
bool drawsText(const char *command);

} // namespace Tool
