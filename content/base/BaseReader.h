#pragma once

#include "content/core/ContentSink.h"

#include <QList>

#include <optional>

class Connection;

namespace Content {

class Progress;

// Reads a base into the content model, in the board's order: a theme's categories as the
// board's category statement returns them, a category's questions as its question statement
// does (disabled questions kept in their places, marked so). Themes come by th_id. Column
// names are matched without regard to case, as the game reads them.
class BaseReader
{
public:
    explicit BaseReader(Connection *connection);

    // Every theme that has a row in Themes (and theme 1 when only categories refer to key 1:
    // New game plays them), or only the theme whose key is themeKey (which
    // needs a Themes row or at least one category). Throws Error with the engine's message,
    // or "no theme N".
    Package read(std::optional<qint64> themeKey = std::nullopt) const;
    // The same into sink as one source, question by question as the statements step:
    // nothing is held but the themes' names. progress is told the share of the questions
    // read (its total is set here).
    void read(ContentSink &sink, std::optional<qint64> themeKey = std::nullopt, Progress *progress = nullptr) const;
    // The same for the themes whose keys are given, in the order of their keys (every theme, as
    // above, when keys is empty). A key without a Themes row is read by its categories, named
    // by its number; a key that has neither is refused ("no theme N").
    void readThemes(ContentSink &sink, QList<qint64> keys, Progress *progress = nullptr) const;

private:
    Connection *m_connection;
};

// Opens the base at path the way the game does and reads it; an error names the file.
Package readBaseFile(const QString &path, std::optional<qint64> themeKey = std::nullopt);

// The board's part of a theme: at most the first 7 categories, each with at most its first
// 6 enabled questions.
Theme boardPart(const Theme &theme);

} // namespace Content
