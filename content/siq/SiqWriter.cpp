#include "content/siq/SiqWriter.h"

#include "content/core/Utf8.h"
#include "content/siq/DeflateStream.h"
#include "content/siq/SiqExtension.h"
#include "content/siq/SiqReader.h"
#include "content/siq/ZipEntryStream.h"
#include "content/siq/ZipWriter.h"
#include "data/Error.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSet>
#include <QTemporaryFile>
#include <QUrl>

namespace Content {

namespace {

const QByteArray Namespace = QByteArrayLiteral("https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd");

// XML is written here by hand, straight into UTF-8: a base's 400,000 questions make some
// 150 MB of it, which a general writer would take longer to make than zlib to compress.
//
// Text as XML character data (or an attribute's value): markup characters escaped; XML 1.0
// allows no control characters but tab and line breaks, which a base may hold, so they are
// left out (the info's extension then carries the whole text); a raw carriage return would come back as a plain line break, so it is written as
// a character reference, and so are an attribute's tabs and line breaks, which a reader
// would turn into spaces.
void appendEscaped(QByteArray &out, const QString &text, bool attribute)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = in + text.size();
    while (in < end) {
        if (const char16_t c = *in; c < 0x80) {
            ++in;
            switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"':
                out += attribute ? "&quot;" : "\"";
                continue;
            case '\r': out += "&#13;"; continue;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                continue;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                continue;
            default:
                if (c >= 0x20)
                    out += char(c);
                continue;
            }
        }
        const char32_t c = Utf8::takeCharacter(in, end);
        if (c == 0xFFFE || c == 0xFFFF)
            continue;
        Utf8::append(out, c);
    }
}

// What this program notes of its own, where there is something to note.
void appendInfo(QByteArray &out, const SiqExtension &extension)
{
    if (extension.empty())
        return;
    out += "<info><extension>";
    appendEscaped(out, extension.text(), false);
    out += "</extension></info>";
}

// A picture's name in the package: the one it came with, else the question's key, made
// unique among the package's pictures.
QString pictureName(const Question &question, qint64 number, QSet<QString> &used)
{
    QString name = question.imageName;
    if (name.isEmpty()) {
        name = QStringLiteral("%1.%2").arg(question.key ? *question.key : number)
                   .arg(SiqWriter::pictureExtension(question.image));
    }
    QString unique = name;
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
    if (question.image.size() <= SiqReader::MaxEntrySize)
        return;
    throw Error(QCoreApplication::translate("zorvenga", "%1: its picture of %2 bytes is larger than the %3 MB an import unpacks, so the "
                               "package could not be imported: make the picture smaller, or export to CSV")
                    .arg(question.origin).arg(question.image.size()).arg(SiqReader::MaxEntrySize / (1024 * 1024)));
}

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

// XML made before it goes to the compressor.
constexpr qsizetype XmlPiece = 256 * 1024;

} // namespace

// The archive being written: pictures go into it as they come; content.xml is compressed
// on the way into a temporary file and copied in at the end, with [Content_Types].xml and
// the directory.
struct SiqWriter::State
{
    State(QIODevice &out, const QString &spillFolder)
        : zip(out), spill(QDir(spillFolder).filePath(QStringLiteral(".zorvenga-content-XXXXXX")))
    {
        if (!spill.open())
            throw Error(QCoreApplication::translate("zorvenga", "cannot make a temporary file in %1: %2").arg(spillFolder, spill.errorString()));
        // Written unbuffered, through the same descriptor, so that a failed write says why
        // where it happens (the temporary file removes itself).
        if (!unbuffered.open(spill.handle(), QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            throw Error(QCoreApplication::translate("zorvenga", "cannot write a temporary file in %1: %2").arg(spillFolder, unbuffered.errorString()));
        deflate = std::make_unique<DeflateStream>(unbuffered);
    }

    void flushXml(bool always = false)
    {
        if (xml.size() >= XmlPiece || (always && !xml.isEmpty())) {
            deflate->write(xml);
            xml.clear();
        }
    }

    void closeCategory()
    {
        if (inCategory)
            xml += "</questions></theme>";
        inCategory = false;
    }

    void closeTheme()
    {
        closeCategory();
        if (inTheme)
            xml += "</themes></round>";
        inTheme = false;
    }

    ZipWriter zip;
    QTemporaryFile spill;
    QFile unbuffered;
    std::unique_ptr<DeflateStream> deflate;
    QByteArray xml;
    QSet<QString> pictureNames;
    qint64 number = 0;
    qint64 pictureBytes = 0; // of the pictures written so far
    bool started = false;
    bool inTheme = false;
    bool inCategory = false;
    Ref themes = 0;
    Ref categories = 0;
};

SiqWriter::SiqWriter(QIODevice &out, const QString &spillFolder) : m(std::make_unique<State>(out, spillFolder))
{
    m->xml.reserve(XmlPiece + 64 * 1024);
}

SiqWriter::~SiqWriter() = default;

void SiqWriter::beginSource(const SourceInfo &)
{
    if (m->started)
        return; // one package holds every source's rounds
    m->started = true;
    // A reader names each round's theme "package: round"; with the name left empty the
    // themes come back under their own names.
    m->xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><package xmlns=\"" + Namespace
              + "\" name=\"\" version=\"5\">";
    SiqExtension base;
    base.wholeBase = true;
    appendInfo(m->xml, base);
    m->xml += "<rounds>";
}

ContentSink::Ref SiqWriter::addTheme(const Theme &theme)
{
    m->closeTheme();
    m->xml += "<round name=\"";
    appendEscaped(m->xml, theme.name, true);
    m->xml += "\">";
    appendInfo(m->xml, SiqExtension::of(theme));
    m->xml += "<themes>";
    m->inTheme = true;
    return ++m->themes;
}

ContentSink::Ref SiqWriter::addCategory(Ref theme, const Category &category)
{
    if (theme != m->themes || !m->inTheme)
        throw Error(QCoreApplication::translate("zorvenga", "a package is written theme by theme"));
    m->closeCategory();
    m->xml += "<theme name=\"";
    appendEscaped(m->xml, category.name, true);
    m->xml += "\">";
    appendInfo(m->xml, SiqExtension::of(category));
    m->xml += "<questions>";
    m->inCategory = true;
    return ++m->categories;
}

void SiqWriter::addQuestion(Ref category, const Question &question)
{
    if (category != m->categories || !m->inCategory)
        throw Error(QCoreApplication::translate("zorvenga", "a package is written category by category"));
    ++m->number;
    QByteArray &xml = m->xml;
    xml += "<question price=\"";
    xml += QByteArray::number(SiqExtension::priceOf(question.cost));
    xml += "\">";
    appendInfo(xml, SiqExtension::of(question));
    xml += "<params><param name=\"question\" type=\"content\">";
    if (!question.text.isEmpty()) {
        xml += "<item>";
        appendEscaped(xml, question.text, false);
        xml += "</item>";
    }
    if (!question.image.isEmpty()) {
        refuseOversizedPicture(question);
        // An import stores each question's picture and refuses a package past its budget.
        m->pictureBytes += question.image.size();
        if (m->pictureBytes > SiqReader::MaxPictureBytes)
            throw Error(QCoreApplication::translate("zorvenga", "%1: with its picture, the package's pictures come to more than the %2 MB one "
                                       "import may store, so the package could not be imported: export the themes "
                                       "one at a time (--theme N)")
                            .arg(question.origin).arg(SiqReader::MaxPictureBytes / (1024 * 1024)));
        const QString name = pictureName(question, m->number, m->pictureNames);
        xml += "<item type=\"image\" isRef=\"True\">";
        appendEscaped(xml, name, false);
        xml += "</item>";
        // Pictures are compressed already.
        m->zip.add(entryName(QStringLiteral("Images"), name), question.image, false);
    }
    xml += "</param></params><right><answer>";
    appendEscaped(xml, question.answer, false);
    xml += "</answer></right></question>";
    m->flushXml();
}

void SiqWriter::endSource()
{
}

void SiqWriter::finish()
{
    if (!m->started)
        beginSource(SourceInfo{});
    m->closeTheme();
    m->xml += "</rounds></package>";
    m->flushXml(true);
    m->deflate->finish();
    // What the import would refuse to read back is not written at all.
    if (!ZipEntryStream::allows(m->deflate->compressedSize(), m->deflate->size()))
        throw Error(QCoreApplication::translate("zorvenga", "the package's content.xml would unpack to %1 bytes from "
                                                            "%2, more than %3 times what it packs to, which an import "
                                                            "refuses: export to CSV instead")
                        .arg(m->deflate->size())
                        .arg(m->deflate->compressedSize())
                        .arg(ZipEntryStream::MaxUnpackedPerPacked));
    if (!m->unbuffered.seek(0))
        throw Error(QCoreApplication::translate("zorvenga", "cannot read back the compressed content.xml: %1").arg(m->unbuffered.errorString()));
    m->zip.addDeflated(QByteArrayLiteral("content.xml"), m->unbuffered, m->deflate->compressedSize(), m->deflate->crc(),
                       m->deflate->size());
    m->zip.add(QByteArrayLiteral("[Content_Types].xml"), contentTypes(), true);
    m->zip.finish();
}

QString SiqWriter::pictureExtension(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QStringLiteral("jpg");
}

QByteArray SiqWriter::entryName(const QString &folder, const QString &name)
{
    // What packages in circulation do: blanks, non-ASCII and "%" encoded, brackets kept.
    return folder.toUtf8() + '/' + QUrl::toPercentEncoding(name, "[]()!@,;=$'");
}

QByteArray SiqWriter::write(const Package &package)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(package, buffer);
    return bytes;
}

void SiqWriter::write(const Package &package, QIODevice &out)
{
    SiqWriter writer(out, QDir::tempPath());
    writer.addPackage(package);
    writer.finish();
}

} // namespace Content
