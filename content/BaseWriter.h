#pragma once

#include "content/Content.h"

#include <QList>
#include <functional>
#include <optional>
#include <sqlite3.h>

// Adds content to an open base of the game as new themes, categories and questions, all in
// one transaction: on any failure it is rolled back and the file is as it was.
namespace Content {

class BaseWriter
{
public:
    struct Options
    {
        // The key the first theme written gets; a theme already holding it moves to a free
        // key together with its categories.
        std::optional<qint64> asTheme;
    };

    struct Result
    {
        qsizetype themes = 0;
        qsizetype categories = 0;
        qsizetype questions = 0;
        qsizetype keptOffBoard = 0; // written with q_en 0; of these:
        qsizetype mediaAlone = 0;   // no text, but a picture, a sound or a video
        qsizetype withoutText = 0;  // no text and nothing else (the rest were turned off in the source)
        qsizetype namesCut = 0;     // names and answers cut to their column's size
        std::optional<qint64> movedTheme; // the new key of the theme moved off asTheme
    };

    // Called now and then with the questions written so far.
    using Progress = std::function<void(qsizetype written, qsizetype total)>;

    explicit BaseWriter(sqlite3 *db);

    // Writes the packages in order. Into a base that is empty when a package's turn comes,
    // the package's own keys are kept; otherwise themes get the next free keys and
    // categories and questions keys of the database's choosing. Throws Error.
    Result write(const QList<Package> &packages, const Options &options, const Progress &progress = {});

    // "&" doubled, as the board shows "&&" as one "&".
    static QString boardCategoryName(const QString &name);
    // Cut to size characters, never between the halves of a pair ("&&" or a surrogate pair).
    static QString cutToSize(const QString &text, qsizetype size, bool keepAmpersandPairs);

private:
    sqlite3 *m_db;
};

} // namespace Content
