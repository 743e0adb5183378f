#pragma once

#include <QString>
#include <QStringList>

namespace Content {

// What `check` finds in a base: one line per finding, in the order they are looked for
// (integrity, tables and their columns, what the game and the editor need, references,
// empty texts, the board of theme 1), and whether the game can play theme 1.
struct CheckReport
{
    QStringList lines;
    bool playable = false;
};

// Checks the base at path, opened as the game opens it, in one read of the whole file.
// Throws Error (naming the file) only when there is no such file, or when another program
// holds the base past the connection's wait (no verdict is given then); a file that is no
// database is reported.
CheckReport checkBase(const QString &path);

} // namespace Content
