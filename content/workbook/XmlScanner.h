#pragma once

#include "content/workbook/ReadAhead.h"
#include "content/workbook/WorkbookArchive.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <string>
#include <vector>

// The XML of a workbook's large parts (a sheet's rows, the shared strings, an .ods's
// content.xml) read as a stream, by a scanner of its own that hands out the bytes of the part
// (as UTF-8) where QXmlStreamReader would make a string of every name, attribute and text.
// It keeps the rules of XmlPart: a document type declaration is refused, so that no entity is
// ever declared, and a reference is one of the five predefined entities or a character's
// number; XML that is not well-formed (names, tags that do not match, attributes given twice,
// undeclared namespace prefixes, bytes that are not UTF-8, characters XML cannot hold) is
// refused with its line and column. Everything held is bounded: a tag's bytes, the depth of
// elements, the attributes of one element, a text gathered (XmlPart::MaxText).
namespace Content {

class XmlScanner
{
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument };

    // The namespace of an attribute without a prefix (and of an element outside any default
    // namespace), and that of a namespace nobody asked for.
    static constexpr int NoNamespace = 0;
    static constexpr int OtherNamespace = -1;
    // The longest start tag with its attributes, the deepest nesting, the most attributes of
    // one element: far past what a workbook has, and what keeps a hostile part bounded.
    static constexpr qsizetype MaxTag = 4 * 1024 * 1024;
    static constexpr int MaxDepth = 4096;
    static constexpr int MaxAttributes = 4096;

    XmlScanner(const WorkbookArchive &archive, const QString &name);
    ~XmlScanner();
    XmlScanner(const XmlScanner &) = delete;
    XmlScanner &operator=(const XmlScanner &) = delete;

    // A namespace to tell elements and attributes by; its number (from 1), which nameSpace()
    // and attribute() use. Asked for before the first token.
    int addNamespace(QByteArrayView uri);

    // The next token; throws Error at XML that is not well-formed, a failed read.
    Token next();
    // The next start element inside the element at depth (whose start made depth() that),
    // children and their descendants alike; false once that element ends (depth 0: the part).
    bool nextStartWithin(int depth);
    // Skips to the end of the current element (whose start was just read).
    void skip();
    // The characters up to the end of the current element (whose start was just read), child
    // elements' included, as UTF-8; valid until the next call. Throws past MaxText.
    QByteArrayView elementText();

    int depth() const { return int(m_open.size()); }
    // The local name of the element whose start or end was just read; its namespace.
    QByteArrayView name() const { return m_name; }
    int nameSpace() const { return m_nameSpace; }
    bool is(int nameSpace, QByteArrayView localName) const
    {
        return m_nameSpace == nameSpace && m_name.size() == localName.size() && m_name == localName;
    }
    // The value of an attribute of the start element just read, by local name and namespace,
    // as UTF-8 with its references replaced; a null view when it has none. Valid until the
    // next token.
    QByteArrayView attribute(QByteArrayView localName, int nameSpace = NoNamespace) const;
    QString attributeText(QByteArrayView localName, int nameSpace = NoNamespace) const;
    // The same one by one, in the order the tag gives them (those that declare namespaces
    // among them), for a reader that wants several.
    qsizetype attributeCount() const { return qsizetype(m_attributes.size()); }
    QByteArrayView attributeName(qsizetype i) const { return m_attributes[size_t(i)].localName; }
    int attributeNamespace(qsizetype i) const { return m_attributes[size_t(i)].nameSpace; }
    QByteArrayView attributeValue(qsizetype i) const;
    // The characters of the Characters token just read, as UTF-8, line ends as line feeds.
    QByteArrayView characters() const;

    // How much of the file the reading has got through, for progress.
    qint64 filePosition() const;
    // An Error "source: part: line L, column C: what", at the token just read.
    Error failure(const QString &what) const;

private:
    struct Attribute
    {
        QByteArrayView qualifiedName;
        QByteArrayView localName;
        QByteArrayView prefix;
        qsizetype valueFrom;
        qsizetype valueTo;
        bool needsDecoding;
        int nameSpace;
    };
    struct Open
    {
        qsizetype nameFrom; // in m_openNames
        qsizetype nameLength;
        qsizetype localFrom;
        int nameSpace;
        qsizetype declarations; // m_declarations' size before this element's
    };
    struct Declaration
    {
        QByteArray prefix;
        int nameSpace;
    };
    enum class Markup { Start, End, Skipped, Incomplete };
    enum class Skipping { Nothing, Comment, Instruction };

    bool fill(qsizetype keepFrom);
    void readMore(qsizetype wanted);
    void startDocument();
    Markup markup();
    Markup startTag();
    Markup endTag();
    bool text();
    bool cdata();
    bool skipUntil(QByteArrayView terminator);
    Token endOfDocument();
    qsizetype nameEnd(qsizetype from, qsizetype end) const;
    qsizetype referenceLength(qsizetype at, qsizetype end) const;
    qsizetype utf8Length(qsizetype at, qsizetype end) const;
    qsizetype valueEnd(qsizetype from, qsizetype end, char quote, bool &needsDecoding) const;
    int resolve(QByteArrayView prefix, qsizetype at);
    void checkDuplicates(qsizetype at) const;
    void decode(qsizetype from, qsizetype to, bool inAttribute, QByteArray &out) const;
    void close();
    [[noreturn]] void refuse(qsizetype at, const QString &what) const;
    // A character XML cannot hold, at at: "a character XML cannot hold (U+0001)".
    [[noreturn]] void refuseCharacter(qsizetype at, char32_t character) const;
    Error failureAt(qsizetype at, const QString &what) const;

    const WorkbookArchive &m_archive;
    QString m_partName;
    std::unique_ptr<WorkbookArchive::Part> m_part;
    std::unique_ptr<ReadAhead> m_readAhead; // m_part, inflated beside the scanning
    std::unique_ptr<QStringDecoder> m_decoder; // a part in another encoding than UTF-8
    QByteArray m_raw;                          // what the decoder is given

    QByteArray m_buffer; // the part's bytes from m_buffer[0] to m_end
    const char *m_data = nullptr;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_atEnd = false;
    qint64 m_linesBefore = 0;   // line ends before the buffer
    qint64 m_columnBefore = 0;  // characters of the buffer's first line before it
    qsizetype m_tokenAt = 0;    // where the token just read starts, for messages

    std::vector<Open> m_open;
    QByteArray m_openNames;
    std::vector<Declaration> m_declarations;
    std::vector<std::pair<QByteArray, int>> m_prefixCache; // prefix to namespace, while no declaration changes
    std::vector<QByteArray> m_wanted;                       // the namespaces asked for, by number - 1
    std::vector<Attribute> m_attributes;
    mutable QByteArray m_decodedAttribute;
    bool m_pendingEnd = false;  // an empty element's start was read; its end comes next
    bool m_rootSeen = false;
    bool m_rootClosed = false;
    bool m_inCdata = false;
    Skipping m_skipping = Skipping::Nothing;

    QByteArrayView m_name;
    int m_nameSpace = NoNamespace;
    qsizetype m_textFrom = 0;
    qsizetype m_textTo = 0;
    bool m_textNeedsDecoding = false;
    mutable QByteArray m_decodedText;
    std::string m_gathered; // elementText()
};

} // namespace Content
