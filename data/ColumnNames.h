#pragma once

#include <QString>
#include <QStringList>

#include <sqlite3.h>

// Columns (and tables) are found by name without regard to case, the first match winning, as
// the engine itself resolves a name in SQL. Every reader of a result by column name finds its
// columns here.

// The index of name among names; -1 when there is none.
int indexOfName(const QStringList &names, const QString &name);

// The names of a statement's result columns, in order.
QStringList columnNames(sqlite3_stmt *statement);
