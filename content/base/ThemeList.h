#pragma once

#include <QList>
#include <QString>

class Connection;

namespace Content {

// A theme of a base as the host sees it: its key and name, what it holds, and what its
// board would offer were it the theme New game plays (key 1).
struct ThemeSummary
{
    qint64 key = 0;
    QString name;
    // False for a key that only categories refer to: a deleted theme left them (the board
    // plays them all the same when the key is 1).
    bool hasRow = true;
    qint64 categories = 0;
    qint64 questions = 0;
    int boardValues = 0; // the values its board offers: at most 7 rows of 6
    // New game can play it: its board offers a value to press (the rule of check).
    bool playable() const { return boardValues > 0; }
};

// Every theme by key, then every key that only categories refer to, all in key order, read
// in one read transaction. Throws Error with the engine's message (a missing table or column).
QList<ThemeSummary> listThemes(Connection &connection);

} // namespace Content
