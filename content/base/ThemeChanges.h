#pragma once

#include <QList>
#include <QString>
#include <sqlite3.h>

// The host's changes to the themes of a base: which one New game plays, a theme's name, and
// removing themes with all they hold. Each is one write transaction on an open base of the
// game: on any error nothing is changed. A key names a theme when a theme has it or when
// categories refer to it (what a deleted theme left); otherwise it is refused with "no theme N".
namespace Content::ThemeChanges {

// What a key held before the change.
struct Holder
{
    qint64 key = 0;
    bool hasRow = false;
    QString name;
    qint64 categories = 0;
    qint64 questions = 0;

    bool isEmpty() const { return !hasRow && categories == 0; }
    // "theme 2 "Разное"", or "the 4 categories that no theme has under key 2".
    QString text() const;
};

Holder holderOf(sqlite3 *db, qint64 key);

struct Played
{
    Holder chosen;  // now has key 1
    Holder former;  // what key 1 held, now under the chosen one's key (may be empty)
};
// Swaps keys 1 and key, each with its categories. Playing key 1 changes nothing.
Played play(sqlite3 *db, qint64 key);

struct Renamed
{
    QString name;      // as stored
    qsizetype size = 0; // the column's size in characters, 0 when it has none
    bool cut = false;  // the name was longer than the column takes
};
// Renames the theme that has key (a Themes row is needed); a name longer than th_name's
// declared size is cut to it.
Renamed rename(sqlite3 *db, qint64 key, const QString &name);

// Removes each key's theme row, categories and their questions; every key must name a theme
// (repeated keys count once). The removed keys are remembered as given.
QList<Holder> remove(sqlite3 *db, const QList<qint64> &keys);

} // namespace Content::ThemeChanges
