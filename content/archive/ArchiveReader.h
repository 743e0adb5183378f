#pragma once

#include "content/core/ContentSink.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

// Reads a text file of the question archive: the board-game ("своя игра", type letter "Я")
// tournaments become themes. Each tour is a theme named "title: tour" (the title alone for
// a file without tours), each theme block a category named by its theme, each numbered item
// a question valued 10, 20, 30, ... by its position (or by its own number where the items
// are numbered 10, 20, ...), with the answer of the same position and, after it, the item's
// accepted answers and comment. Blocks of other games are not imported; blocks that keep
// the format only in part are imported as far as they go and noted in Package::notes.
// Throws NoTheme for a file that holds no theme, Error for one that is no question file.
namespace Content {

class ArchiveReader
{
public:
    // tour: 1-based; only that tour is imported.
    static Package readFile(const QString &path, std::optional<int> tour = {});
    static Package readBuffer(QByteArrayView bytes, const QString &sourceName, std::optional<int> tour = {});
    // The same into sink, as one source; returns the notes. A file is small: it is read
    // whole, then given to the sink, so that nothing reaches the sink of a file refused.
    static QStringList read(QByteArrayView bytes, const QString &sourceName, ContentSink &sink,
                            std::optional<int> tour = {});

    // Whether the first non-blank line of head (a file's first bytes) is a keyword line of
    // the archive's format ("Чемпионат:", "Вопрос 1:", ...) in UTF-8, Windows-1251 or KOI8-R.
    static bool looksLikeArchive(QByteArrayView head);
};

} // namespace Content
