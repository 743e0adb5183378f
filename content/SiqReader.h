#pragma once

#include "content/Content.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a quiz package (.siq, versions 4 and 5): each round becomes a theme named
// "package: round", each of its themes a category, each question a question. Throws Error
// with a message that names the source, and where it applies the entry, line and column.
namespace Content {

class SiqReader
{
public:
    // No entry that would be unpacked may be larger than this; its size is known from the
    // archive's directory, so an oversized one is refused before anything is unpacked.
    static constexpr qint64 MaxEntrySize = 64 * 1024 * 1024;

    // round: 1-based; only that round is read (the others are skipped unread).
    static Package readFile(const QString &path, std::optional<int> round = {});
    // The same from the package's bytes; sourceName names it in messages.
    static Package readBuffer(const QByteArray &bytes, const QString &sourceName,
                              std::optional<int> round = {});
    // The first bytes of a ZIP archive.
    static bool looksLikeZip(const QByteArray &head);
};

} // namespace Content
