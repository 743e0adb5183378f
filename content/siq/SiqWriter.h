#pragma once

#include "content/core/Format.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

namespace Content {

// Writes a quiz package, version 5, with an empty package name: each theme a round named
// after the theme, each category a theme of the round, each question with its price (-1 for
// none), its text as one text item, its picture as an image item naming a file in Images/,
// and its answer as the right answer.
//
// As a sink it writes as it is given: content.xml is made and compressed (deflate level 6)
// on the way, each picture becomes an entry at once, so that nothing of the content is held
// but a picture's name. It takes content in nested order only (see ContentSink). Every call
// throws Error, the device's for a failed write.
class SiqWriter : public FileSink
{
public:
    // Writes into out, which need not be seekable; content.xml is compressed into a
    // temporary file in spillFolder on its way.
    SiqWriter(QIODevice &out, const QString &spillFolder);
    ~SiqWriter() override;

    void beginSource(const SourceInfo &source) override;
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override;
    // Completes the package: content.xml, [Content_Types].xml and the archive's directory.
    void finish() override;

    // The package's bytes, a ZIP archive.
    static QByteArray write(const Package &package);
    static void write(const Package &package, QIODevice &out);

    // The file extension that fits a picture's bytes ("jpg", "png", "gif", "bmp", "webp"),
    // "jpg" when they are none of those.
    static QString pictureExtension(const QByteArray &bytes);
    // A media entry's name in the archive: the name as the XML uses it, percent-encoded.
    static QByteArray entryName(const QString &folder, const QString &name);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace Content
