#pragma once

#include "content/Content.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Content {

// Writes a quiz package, version 5, with an empty package name: each theme a round named
// after the theme, each category a theme of the round, each question with its price (-1 for
// none), its text as one text item, its picture as an image item naming a file in Images/,
// and its answer as the right answer.
class SiqWriter
{
public:
    // The package's bytes, a ZIP archive; throws Error when libzip fails.
    static QByteArray write(const Package &package);
    static void write(const Package &package, QIODevice &out);

    // The file extension that fits a picture's bytes ("jpg", "png", "gif", "bmp", "webp"),
    // "jpg" when they are none of those.
    static QString pictureExtension(const QByteArray &bytes);
    // A media entry's name in the archive: the name as the XML uses it, percent-encoded.
    static QByteArray entryName(const QString &folder, const QString &name);
};

} // namespace Content
