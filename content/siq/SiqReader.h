#pragma once

#include "content/core/ContentSink.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a quiz package (.siq, versions 4 and 5): each round becomes a theme named
// "package: round", each of its themes a category, each question a question. Throws Error
// with a message that names the source, and where it applies the entry, line and column.
namespace Content {

class Progress;

class SiqReader
{
public:
    // No entry that would be unpacked may be larger than this; its size is known from the
    // archive's directory, so an oversized one is refused before anything is unpacked.
    static constexpr qint64 MaxEntrySize = 64 * 1024 * 1024;
    // The pictures one package may bring into a base in all, counted as stored (a picture
    // that many questions name is unpacked once and stored for each): past it the package
    // is refused, as a small package naming one large picture a thousand times would
    // otherwise fill memory and disk.
    static constexpr qint64 MaxPictureBytes = 1024LL * 1024 * 1024;

    // Into sink as one source, each question with its picture as its turn comes.
    // round: 1-based; only that round is read (the others are skipped unread).
    static void readFile(const QString &path, ContentSink &sink, std::optional<int> round = {},
                         Progress *progress = nullptr);
    static Package readFile(const QString &path, std::optional<int> round = {});
    // The same from the package's bytes; sourceName names it in messages.
    static Package readBuffer(const QByteArray &bytes, const QString &sourceName,
                              std::optional<int> round = {});
    // The first bytes of a ZIP archive.
    static bool looksLikeZip(const QByteArray &head);
};

} // namespace Content
