/*
 * Builds a quiz package in memory: one pass over the content writes the XML and collects the
 * pictures, then libzip packs both into an archive held in a memory buffer, which is copied out as
 * bytes. Pictures are not copied while collected; the file list points into the caller's package,
 * which must stay unchanged until the archive is closed. Errors from XML writing and from libzip
 * are thrown as Error, and the smart pointers release the archive and its buffer on the way out.
 */
#include "content/SiqWriter.h"

#include "content/SiqExtension.h"
#include "content/SiqReader.h"
#include "data/Error.h"

#include <QIODevice>
#include <QSet>
#include <QUrl>
#include <QXmlStreamWriter>

#include <zip.h>

#include <list>
#include <memory>

namespace Content {

namespace {

// Passed with each element and also declared as the default namespace, so the elements are written
// without a prefix.
const QString Namespace = QStringLiteral("https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd");

// Discards rather than closes: this runs only when an error abandons the archive, since write()
// releases the pointer after a successful zip_close.
struct ArchiveCloser
{
    void operator()(zip_t *archive) const noexcept { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// libzip sources are reference-counted, so this drops one reference; the source goes away with the
// last one.
struct SourceFreer
{
    void operator()(zip_source_t *source) const noexcept { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// The text is copied into a QString before the throw, because the error may belong to an archive
// that unwinding then discards.
[[noreturn]] void throwZipError(zip_error_t *error)
{
    const QString message = QString::fromUtf8(zip_error_strerror(error));
    throw Error(QStringLiteral("cannot write the package: %1").arg(message));
}

// XML 1.0 allows no control characters but tab and line breaks; a base may hold them.
QString xmlSafe(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    // The loop goes by UTF-16 units, so both halves of a surrogate pair pass through unchanged. A
    // dropped unit leaves no gap: "a", U+0001, "b" becomes "ab".
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        safe += c;
    }
    return safe;
}

// Element text: a reader turns a raw carriage return into a plain line break, so it is
// written as a character reference and a text's line ends come back as they were.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    // "a\r\nb" splits into "a" and "\nb" and is written as a, &#13;, then the line feed and b. A
    // lone "\r" gives two empty pieces, so only the reference is written.
    const QList<QStringView> pieces = QStringView(text).split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!pieces.at(i).isEmpty())
            writer.writeCharacters(pieces.at(i).toString());
    }
}

void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    writer.writeStartElement(Namespace, name);
    writeText(writer, text);
    writer.writeEndElement();
}

// A picture's name in the package: the one it came with, else the question's key, made
// unique among the package's pictures.
QString pictureName(const Question &question, int number, QSet<QString> &used)
{
    QString name = question.imageName;
    // Without a key the question's running number serves: a PNG in the seventh question becomes
    // "7.png".
    if (name.isEmpty()) {
        name = QStringLiteral("%1.%2").arg(question.key ? *question.key : qint64(number))
                   .arg(SiqWriter::pictureExtension(question.image));
    }
    QString unique = name;
    // Names are compared in lower case, so "Cat.png" and "cat.png" count as the same. Each try
    // starts again from the first name, so suffixes don't pile up: a second "cat.png" becomes
    // "cat-2.png", a third "cat-3.png". With no dot, or only a leading one, the number goes at the
    // end.
    for (int n = 2; used.contains(unique.toLower()); ++n) {
        const qsizetype dot = name.lastIndexOf(u'.');
        unique = dot > 0 ? QStringLiteral("%1-%2%3").arg(name.left(dot)).arg(n).arg(name.mid(dot))
                         : QStringLiteral("%1-%2").arg(name).arg(n);
    }
    used.insert(unique.toLower());
    return unique;
}

// An import refuses a package with an entry larger than it unpacks: such a package is not
// written at all.
void refuseOversizedPicture(const Question &question)
{
    // A picture of exactly 67108864 bytes (64 MB) still passes, matching the reader's limit; one
    // byte more is refused.
    if (question.image.size() <= SiqReader::MaxEntrySize)
        return;
    throw Error(QStringLiteral("%1: its picture of %2 bytes is larger than the %3 MB an import unpacks, so the "
                               "package could not be imported: make the picture smaller, or export to CSV")
                    .arg(question.origin).arg(question.image.size()).arg(SiqReader::MaxEntrySize / (1024 * 1024)));
}

// The type list for the archive, by file extension. Each extension that pictureExtension can
// return has an entry here, so a format added there needs one here too.
QByteArray contentTypes()
{
    return QByteArrayLiteral(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"si/xml\" />"
        "<Default Extension=\"jpg\" ContentType=\"si/image\" />"
        "<Default Extension=\"jpeg\" ContentType=\"si/image\" />"
        "<Default Extension=\"png\" ContentType=\"si/image\" />"
        "<Default Extension=\"gif\" ContentType=\"si/image\" />"
        "<Default Extension=\"bmp\" ContentType=\"si/image\" />"
        "<Default Extension=\"webp\" ContentType=\"si/image\" />"
        "</Types>");
}

} // namespace

QString SiqWriter::pictureExtension(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    // RIFF is a container shared with other formats, such as WAV, so its kind at bytes 8 to 11 is
    // checked as well; bytes 4 to 7 hold a size. With shorter input mid() returns less and the
    // comparison fails.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QStringLiteral("jpg");
}

// "my cat.png" in Images becomes "Images/my%20cat.png". A slash inside the name is encoded as %2F,
// so it cannot make a subfolder.
QByteArray SiqWriter::entryName(const QString &folder, const QString &name)
{
    // What packages in circulation do: blanks, non-ASCII and "%" encoded, brackets kept.
    return folder.toUtf8() + '/' + QUrl::toPercentEncoding(name, "[]()!@,;=$'");
}

QByteArray SiqWriter::write(const Package &package)
{
    // Media bytes must outlive the archive until it is closed.
    std::list<QByteArray> entries;
    // One file of the archive to be. The bytes are borrowed, either from a question in the package
    // or from the entries list; a std::list keeps its elements in place as it grows, so those
    // pointers stay valid.
    struct Entry
    {
        QByteArray name;
        const QByteArray *bytes;
        bool compress;
    };
    QList<Entry> files;

    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeDefaultNamespace(Namespace);
    writer.writeStartElement(Namespace, QStringLiteral("package"));
    // A reader names each round's theme "package: round"; with the name left empty the
    // themes come back under their own names.
    writer.writeAttribute(QStringLiteral("name"), QString());
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("5"));
    writer.writeStartElement(Namespace, QStringLiteral("rounds"));
    QSet<QString> pictureNames;
    // Counts questions across the whole package, not per category, so that the fallback picture
    // names differ from one question to the next.
    int number = 0;
    for (const Theme &theme : package.themes) {
        writer.writeStartElement(Namespace, QStringLiteral("round"));
        writer.writeAttribute(QStringLiteral("name"), xmlSafe(theme.name));
        writer.writeStartElement(Namespace, QStringLiteral("themes"));
        for (const Category &category : theme.categories) {
            writer.writeStartElement(Namespace, QStringLiteral("theme"));
            writer.writeAttribute(QStringLiteral("name"), xmlSafe(category.name));
            writer.writeStartElement(Namespace, QStringLiteral("questions"));
            for (const Question &question : category.questions) {
                ++number;
                writer.writeStartElement(Namespace, QStringLiteral("question"));
                writer.writeAttribute(QStringLiteral("price"), QString::number(SiqExtension::priceOf(question.cost)));
                // The info element appears only when the extension has something to say; other
                // questions go without it.
                if (const SiqExtension extension = SiqExtension::of(question); !extension.empty()) {
                    writer.writeStartElement(Namespace, QStringLiteral("info"));
                    writer.writeTextElement(Namespace, QStringLiteral("extension"), extension.text());
                    writer.writeEndElement(); // info
                }
                writer.writeStartElement(Namespace, QStringLiteral("params"));
                writer.writeStartElement(Namespace, QStringLiteral("param"));
                writer.writeAttribute(QStringLiteral("name"), QStringLiteral("question"));
                writer.writeAttribute(QStringLiteral("type"), QStringLiteral("content"));
                // A question may have a text, a picture, both or neither; with neither, the param
                // element is written without items.
                if (!question.text.isEmpty()) {
                    writeTextElement(writer, QStringLiteral("item"), xmlSafe(question.text));
                }
                if (!question.image.isEmpty()) {
                    // Checked while the XML is still being built, so an oversized picture ends the
                    // export before any archive exists.
                    refuseOversizedPicture(question);
                    const QString name = pictureName(question, number, pictureNames);
                    writer.writeStartElement(Namespace, QStringLiteral("item"));
                    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("image"));
                    writer.writeAttribute(QStringLiteral("isRef"), QStringLiteral("True"));
                    writer.writeCharacters(name);
                    writer.writeEndElement();
                    // The XML item holds the plain name and the archive entry its encoded form;
                    // both come from the same unique name, which ties the item to its file.
                    files.append({entryName(QStringLiteral("Images"), name), &question.image, false});
                }
                writer.writeEndElement(); // param
                writer.writeEndElement(); // params
                writer.writeStartElement(Namespace, QStringLiteral("right"));
                writeTextElement(writer, QStringLiteral("answer"), xmlSafe(question.answer));
                writer.writeEndElement(); // right
                writer.writeEndElement(); // question
            }
            writer.writeEndElement(); // questions
            writer.writeEndElement(); // theme
        }
        writer.writeEndElement(); // themes
        writer.writeEndElement(); // round
    }
    writer.writeEndElement(); // rounds
    writer.writeEndElement(); // package
    writer.writeEndDocument();
    if (writer.hasError())
        throw Error(QStringLiteral("cannot write the package's content.xml"));

    // The XML is complete here, and the writer, which appends to xml, must not be used after this
    // move.
    const QByteArray &content = entries.emplace_back(std::move(xml));
    const QByteArray &types = entries.emplace_back(contentTypes());
    // Two prepends put content.xml first, [Content_Types].xml second and the pictures after them
    // in question order.
    files.prepend({QByteArrayLiteral("[Content_Types].xml"), &types, true});
    files.prepend({QByteArrayLiteral("content.xml"), &content, true});

    zip_error_t error;
    zip_error_init(&error);
    // An empty memory buffer that grows as libzip writes the archive into it.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        throwZipError(&error);
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        throwZipError(&error);
    // The archive owns the source from here; keep it for reading the result after closing.
    zip_source_keep(buffer.get());

    for (const Entry &file : files) {
        // libzip does not copy these bytes; it reads them when the archive is closed. The final 0
        // tells it not to free them, as they belong to QByteArrays.
        zip_source_t *data = zip_source_buffer(archive.get(), file.bytes->constData(),
                                               zip_uint64_t(file.bytes->size()), 0);
        if (!data)
            throwZipError(zip_get_error(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), file.name.constData(), data,
                                               ZIP_FL_ENC_UTF_8);
        // zip_file_add takes over the source only when it succeeds, so on failure it is freed
        // here.
        if (index < 0) {
            zip_source_free(data);
            throwZipError(zip_get_error(archive.get()));
        }
        // Pictures are compressed already.
        if (!file.compress)
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The real work happens here: entries are read, compressed and written into the buffer. On
    // failure the archive stays allocated, so its error can be read and the smart pointer discards
    // it.
    if (zip_close(archive.get()) != 0)
        throwZipError(zip_get_error(archive.get()));
    // A successful zip_close has already freed the archive; without the release it would be freed
    // twice.
    archive.release();

    QByteArray bytes;
    if (zip_source_open(buffer.get()) != 0)
        throwZipError(zip_source_error(buffer.get()));
    char chunk[65536];
    zip_int64_t got = 0;
    // A read returns the bytes it got, 0 at the end and a negative number on failure, which is
    // told apart from the end after the loop.
    while ((got = zip_source_read(buffer.get(), chunk, sizeof chunk)) > 0)
        bytes.append(chunk, qsizetype(got));
    zip_source_close(buffer.get());
    if (got < 0)
        throwZipError(zip_source_error(buffer.get()));
    return bytes;
}

void SiqWriter::write(const Package &package, QIODevice &out)
{
    // The package is built whole before the first byte goes out, so a failure to build it leaves
    // the device untouched.
    const QByteArray bytes = write(package);
    if (out.write(bytes) != bytes.size())
        throw Error(out.errorString());
}

} // namespace Content
