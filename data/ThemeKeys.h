#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <sqlite3.h>

// The rule for the key of a new theme. The board plays the categories whose theme_id is the
// theme's key, whether or not a theme of that key exists, and deleting a theme leaves its
// categories: a new theme that got the key of a deleted one would at once own what that one
// left. So a new theme gets the first key above every theme's key and every key the base
// remembers giving (a theme removed with no category left behind) that no category refers
// to. SQLite would give max(th_id) + 1 and so reuse the key of the theme deleted last.
//
// What was given is remembered in sqlite_sequence under "Themes", beside the keys SQLite
// keeps there for the tables it numbers itself: bases of every age keep their tables as
// they are, and a base without that table (none of its tables numbered by SQLite) falls
// back on the keys it holds. All of it runs inside the caller's transaction.
namespace ThemeKeys {

// The highest key a theme can have; the editor takes keys up to it, and the next key
// after it can always be given.
constexpr qint64 MaxChosenKey = 2147483647;

// The key for a new theme. Throws Error when none is left above the highest one.
qint64 next(sqlite3 *db);

// Remembers that a theme was given key, so that next() never gives it again.
void remember(sqlite3 *db, qint64 key);

// next() and remember() over statements prepared once, for a writer that gives many themes
// their keys (an import that splits a source into themes of a board each gives thousands).
class Giver
{
public:
    explicit Giver(sqlite3 *db);
    ~Giver();
    Giver(const Giver &) = delete;
    Giver &operator=(const Giver &) = delete;

    qint64 next();
    void remember(qint64 key);

private:
    struct Statements;
    sqlite3 *m_db;
    std::unique_ptr<Statements> m_statements; // prepared at the first use
};

// Categories whose theme_id is key while no theme has that key: what a deleted theme left.
struct Leftovers
{
    qint64 categories = 0;
    qint64 questions = 0;
    QList<qint64> firstCategories; // the first few cat_id, for a message

    bool isEmpty() const { return categories == 0; }
    // "4 categories with 20 questions (cat_id 1, 2, 3, 4)"
    QString text() const;
};
Leftovers leftovers(sqlite3 *db, qint64 key);
// The keys that categories refer to while no theme has them, in order.
QList<qint64> leftoverKeys(sqlite3 *db);

// Whether a theme row has this key.
bool themeExists(sqlite3 *db, qint64 key);

} // namespace ThemeKeys
