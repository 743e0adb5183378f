/*
 * Turns one part of a workbook into XML tokens held as UTF-8, checking characters, references,
 * names, nesting and namespaces on the way. next() drives it: it calls startDocument() once, then
 * cdata(), text() or markup() by what stands at m_pos, and fill() when the buffer ends inside
 * something. The scanned bytes stay in the buffer, and names, attributes and undecoded text are
 * views or offsets into it, so they hold until the following next() and no longer. Wanted
 * namespaces are registered with addNamespace() before the tags that declare them are read. Errors
 * are thrown with a line and column counted across the bytes already dropped.
 */
#include "content/workbook/XmlScanner.h"

#include "content/core/Utf8.h"
#include "content/workbook/XmlPart.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

namespace Content {

namespace {

// How much of a part is read at a time.
constexpr qsizetype Chunk = 256 * 1024;
// The longest reference ("&#x0000000041;" may have leading zeros, and nothing needs more).
constexpr qsizetype MaxReference = 64;

// What the prefix xml stands for without a declaration; resolve() looks for it among the wanted
// namespaces.
const QByteArrayView XmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";

// Bytes a text or an attribute value holds as they are: printable ASCII but the markup's own.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    // Both quotes are left out because valueEnd() must stop at the one that closes a value; text()
    // lets them through by itself.
    for (int b = 0x20; b < 0x80; ++b)
        plain[size_t(b)] = b != '<' && b != '&' && b != '>' && b != '"' && b != '\'';
    return plain;
}();

// Two short runs of bytes alike (names, prefixes), without a call for each.
inline bool same(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes of a name: ASCII letters, digits, ".-_:" and anything of UTF-8 past ASCII.
constexpr std::array<bool, 256> nameBytes = [] {
    std::array<bool, 256> name{};
    for (int b = 0; b < 256; ++b)
        name[size_t(b)] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.'
                          || b == '-' || b == '_' || b == ':' || b >= 0x80;
    return name;
}();

bool isNameByte(uchar b)
{
    return nameBytes[b];
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character a reference's body ("amp", "#38", "#x26") stands for; none when it names
// anything else.
std::optional<char32_t> referenced(QByteArrayView body)
{
    if (body == "lt")
        return U'<';
    if (body == "gt")
        return U'>';
    if (body == "amp")
        return U'&';
    if (body == "apos")
        return U'\'';
    if (body == "quot")
        return U'"';
    if (body.size() < 2 || body[0] != '#')
        return std::nullopt;
    // A small x alone marks hexadecimal: "#x26" gives 2 * 16 + 6 = 38, the same & as "#38", while
    // "#X26" fails at its X.
    const bool hex = body[1] == 'x';
    const QByteArrayView digits = body.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        return std::nullopt;
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + char32_t(digit);
        // Tested after each digit, so code stays below 0x1100000 and cannot wrap round to a valid
        // character. The value returned is one past the last code point: isXmlChar() refuses it,
        // and the message speaks of a character, not of an undeclared entity.
        if (code > 0x10FFFF)
            return char32_t(0x110000); // no character: refused as such
    }
    return code;
}

// The characters of UTF-8 bytes: those that do not continue one (10xxxxxx). Counted in
// blocks into a byte each, which the compiler makes vector code of: a part of one line (as
// the workbooks write theirs) has every byte it drops counted, for the column of a message.
qint64 charactersIn(const char *from, const char *to)
{
    constexpr qsizetype Block = 240; // fewer than a byte counts
    qint64 characters = 0;
    while (from < to) {
        const char *const blockEnd = to - from > Block ? from + Block : to;
        uchar count = 0;
        for (const char *p = from; p < blockEnd; ++p)
            count += uchar((uchar(*p) & 0xC0) != 0x80);
        characters += count;
        from = blockEnd;
    }
    return characters;
}

} // namespace

// Opens the part and checks its declared size but reads nothing yet; the first next() does, which
// leaves room for addNamespace() in between.
XmlScanner::XmlScanner(const WorkbookArchive &archive, const QString &name)
    : m_archive(archive), m_partName(name), m_part(archive.open(name))
{
    if (m_part->declaredSize() > XmlPart::MaxSize)
        throw archive.failure(name, QCoreApplication::translate("zorvenga", "unpacks to %1 bytes, more than the %2 GB "
                                                                            "a part of a workbook may have")
                                        .arg(m_part->declaredSize()).arg(XmlPart::MaxSize >> 30));
}

XmlScanner::~XmlScanner() = default;

// The number returned is the URI's place in m_wanted plus one, and startTag() gives the same
// number to each prefix bound to that URI. It is worked out when a declaration is read, so a URI
// added later does not change the prefixes already in force. Of a URI added twice, the later
// number is the one used.
int XmlScanner::addNamespace(QByteArrayView uri)
{
    m_wanted.push_back(uri.toByteArray());
    return int(m_wanted.size());
}

Error XmlScanner::failureAt(qsizetype at, const QString &what) const
{
    at = std::clamp<qsizetype>(at, 0, m_end);
    // m_data is null until the first read, and the counting needs a pointer to start from.
    const char *begin = m_data ? m_data : "";
    const char *place = begin + at;
    qint64 line = m_linesBefore + std::count(begin, place, '\n');
    qint64 column = 0;
    const void *lastLf = at > 0 ? memrchr(begin, '\n', size_t(at)) : nullptr;
    if (lastLf)
        column = charactersIn(static_cast<const char *>(lastLf) + 1, place);
    else
        column = m_columnBefore + charactersIn(begin, place);
    return m_archive.failure(m_partName, QCoreApplication::translate("zorvenga", "line %1, column %2: %3")
                                             .arg(line + 1).arg(column + 1).arg(what));
}

void XmlScanner::refuseCharacter(qsizetype at, char32_t character) const
{
    refuse(at, QCoreApplication::translate("zorvenga", "a character XML cannot hold (U+%1)")
                   .arg(QString::number(quint32(character), 16).toUpper().rightJustified(4, u'0')));
}

void XmlScanner::refuse(qsizetype at, const QString &what) const
{
    throw failureAt(at, what);
}

// Placed at the start of the latest token, since m_pos has usually moved past it by the time a
// caller finds fault with its content.
Error XmlScanner::failure(const QString &what) const
{
    return failureAt(m_tokenAt, what);
}

// Appends one read to the buffer after m_end, through the decoder when the part is not UTF-8, and
// sets m_atEnd once nothing more comes. Resizing may move the buffer, so m_data is taken anew, and
// views made before the call no longer hold.
void XmlScanner::readMore(qsizetype wanted)
{
    if (m_buffer.size() < m_end + wanted)
        m_buffer.resize(m_end + wanted);
    qint64 n = 0;
    if (!m_decoder) {
        n = m_readAhead->read(m_buffer.data() + m_end, wanted);
    } else {
        // Fewer raw bytes are read than wanted because decoding can lengthen them: two bytes of
        // UTF-16 may become three of UTF-8. If the result is still too long for the space, the
        // buffer grows again below.
        m_raw.resize(std::max<qsizetype>(wanted / 2, 4));
        n = m_readAhead->read(m_raw.data(), m_raw.size());
        if (n > 0) {
            const QByteArray utf8 = QString(m_decoder->decode(QByteArrayView(m_raw.constData(), n))).toUtf8();
            if (m_buffer.size() < m_end + utf8.size())
                m_buffer.resize(m_end + utf8.size());
            std::memcpy(m_buffer.data() + m_end, utf8.constData(), size_t(utf8.size()));
            n = utf8.size();
            // Bytes were read but no character is complete. Going on with n at 0 would be taken
            // for the end of the part.
            if (n == 0) {
                m_data = m_buffer.constData();
                return readMore(wanted); // the decoder keeps half a character yet
            }
        }
    }
    m_data = m_buffer.constData();
    if (n < 0)
        throw m_archive.failure(m_partName, m_readAhead->failure());
    if (n == 0) {
        // From here on, what is cut short is an error: utf8Length() and referenceLength() refuse
        // it instead of returning 0 to ask for more.
        m_atEnd = true;
        if (m_decoder && m_decoder->hasError())
            refuse(m_end, QCoreApplication::translate("zorvenga", "the text is not valid in the part's encoding"));
        return;
    }
    m_end += qsizetype(n);
}

// Drops the bytes before keepFrom, moves the rest to the buffer's start and reads until something
// is added or the part ends. False means that nothing was added, and the caller must then judge
// what it has as final. Every offset or view a caller took before the call is out of date unless
// keepFrom was 0, and views even then.
bool XmlScanner::fill(qsizetype keepFrom)
{
    if (m_atEnd)
        return false;
    const qsizetype kept = m_end - keepFrom;
    // Bounds the memory that an unfinished tag can take: without it, a quote that never closes
    // would draw the whole part into the buffer.
    if (kept > MaxTag)
        refuse(keepFrom, QCoreApplication::translate("zorvenga", "a tag longer than %1 bytes").arg(MaxTag));
    if (keepFrom > 0) {
        // The line ends of what is dropped, for the messages' places.
        const char *dropEnd = m_data + keepFrom;
        if (const void *lastLf = memrchr(m_data, '\n', size_t(keepFrom))) {
            m_linesBefore += std::count(m_data, dropEnd, '\n');
            m_columnBefore = charactersIn(static_cast<const char *>(lastLf) + 1, dropEnd);
        } else {
            // No line ended in what is dropped, so its characters add to the column so far instead
            // of replacing it.
            m_columnBefore += charactersIn(m_data, dropEnd);
        }
        std::memmove(m_buffer.data(), m_buffer.data() + keepFrom, size_t(kept));
        m_data = m_buffer.constData();
        m_end = kept;
        // m_pos and m_tokenAt move with the bytes: with keepFrom 100, offset 130 becomes 30. A
        // token whose start was dropped, such as a long comment, is placed at the buffer's start
        // instead.
        m_pos -= keepFrom;
        m_tokenAt = std::max<qsizetype>(0, m_tokenAt - keepFrom);
    }
    // As much again as is kept: a long tag is read in a number of steps that grows with
    // the logarithm of its length.
    const qsizetype before = m_end;
    while (m_end == before && !m_atEnd)
        readMore(std::max(Chunk, kept));
    return m_end > before;
}

// Finds the part's encoding from its first bytes and then from its XML declaration, converts what
// is already in the buffer to UTF-8 and leaves m_pos at the first byte after the byte order mark
// and the declaration. From then on the rest of the class sees nothing but UTF-8.
void XmlScanner::startDocument()
{
    m_readAhead = std::make_unique<ReadAhead>(*m_part);
    m_buffer.reserve(2 * Chunk);
    // Four bytes are the longest signature tested below; a read may return fewer than asked for.
    while (m_end < 4 && !m_atEnd)
        readMore(Chunk);
    const auto startsWith = [&](QByteArrayView bytes) {
        return m_end >= bytes.size() && QByteArrayView(m_data, bytes.size()) == bytes;
    };
    std::optional<QStringConverter::Encoding> utf16;
    // UTF-16 is known by its byte order mark or, without one, by "<?" written as two-byte
    // characters. This has to come before the declaration is looked for, whose search for "<?xml"
    // works on single bytes.
    if (startsWith("\xFF\xFE") || startsWith(QByteArrayView("<\0?\0", 4)))
        utf16 = QStringConverter::Utf16LE;
    else if (startsWith("\xFE\xFF") || startsWith(QByteArrayView("\0<\0?", 4)))
        utf16 = QStringConverter::Utf16BE;
    if (utf16) {
        // What is read already goes through the decoder too.
        m_decoder = std::make_unique<QStringDecoder>(*utf16);
        const QByteArray utf8 = QString(m_decoder->decode(QByteArrayView(m_data, m_end))).toUtf8();
        // The same decoder goes on in readMore(), so a character cut at the end of these bytes is
        // completed by the following read.
        m_buffer = utf8;
        m_buffer.reserve(2 * Chunk);
        m_end = utf8.size();
        m_data = m_buffer.constData();
    }
    if (startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    // The declaration: its encoding, when it is not UTF-8.
    while (m_end - m_pos < 6 && fill(0)) {
    }
    const QByteArrayView head(m_data + m_pos, std::min<qsizetype>(6, m_end - m_pos));
    if (head.size() == 6 && head.startsWith("<?xml") && isSpace(head[5])) {
        qsizetype close = -1;
        while (true) {
            close = QByteArrayView(m_data, m_end).indexOf("?>", m_pos);
            // The end is looked for in about the first 4096 bytes at least; past that no more is
            // read for it, and a declaration still open is refused.
            if (close >= 0 || m_end - m_pos > 4096 || !fill(0))
                break;
        }
        if (close < 0)
            refuse(m_pos, QCoreApplication::translate("zorvenga", "the XML declaration does not end"));
        const QByteArrayView declaration(m_data + m_pos, close - m_pos);
        const qsizetype at = declaration.indexOf("encoding");
        if (at >= 0) {
            qsizetype i = at + 8;
            while (i < declaration.size() && (isSpace(declaration[i]) || declaration[i] == '='))
                ++i;
            const char quote = i < declaration.size() ? declaration[i] : '"';
            const qsizetype end = declaration.indexOf(quote, i + 1);
            const QByteArray encoding = declaration.sliced(i + 1, std::max<qsizetype>(0, end - i - 1)).toByteArray();
            const QByteArray lower = encoding.toLower();
            // When the first bytes showed UTF-16, the declaration's encoding is passed over: the
            // text is already UTF-8 in the buffer, and decoding it a second time would garble it.
            if (!m_decoder && lower != "utf-8" && lower != "utf8") {
                auto decoder = std::make_unique<QStringDecoder>(encoding.constData());
                if (!decoder->isValid())
                    refuse(m_pos, QCoreApplication::translate("zorvenga", "the part is written in %1, an encoding this "
                                                                          "program cannot read")
                                      .arg(QString::fromLatin1(encoding)));
                m_decoder = std::move(decoder);
                // The declaration itself was read as ASCII and stays; the bytes after it, read
                // before the encoding was known, are decoded now, and later ones by readMore().
                // Bytes up to rest do not move, so close still points at the "?>".
                const qsizetype rest = close + 2;
                const QByteArray utf8 = QString(m_decoder->decode(QByteArrayView(m_data + rest, m_end - rest))).toUtf8();
                m_buffer.resize(rest);
                m_buffer += utf8;
                m_end = m_buffer.size();
                m_data = m_buffer.constData();
            }
        }
        m_pos = close + 2;
    }
}

// Gives the length of the character beyond ASCII at the offset: 3 for E2 82 AC. It returns 0 when
// the buffer ends inside the character and more may come, which callers take as a stop and not as
// an error. Bytes that form no valid character are refused here.
qsizetype XmlScanner::utf8Length(qsizetype at, qsizetype end) const
{
    const auto *p = reinterpret_cast<const uchar *>(m_data + at);
    const qsizetype available = end - at;
    const uchar b0 = p[0];
    qsizetype length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    // C0 and C1 could only start needlessly long forms of ASCII, and F5 and up would pass
    // U+10FFFF, so no branch takes them; nor does one take a continuation byte standing first.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // The second byte's range narrows for four first bytes: after E0 and F0 a lower one would
        // be a longer form of a shorter character, after ED a higher one a surrogate, and after F4
        // a higher one past U+10FFFF.
        if (b0 == 0xE0)
            low = 0xA0;
        else if (b0 == 0xED)
            high = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90;
        else if (b0 == 0xF4)
            high = 0x8F;
    } else {
        refuse(at, QCoreApplication::translate("zorvenga", "the text is not valid UTF-8"));
    }
    if (available < length) {
        if (!m_atEnd)
            return 0; // the rest is read next
        refuse(at, QCoreApplication::translate("zorvenga", "the text is not valid UTF-8"));
    }
    if (p[1] < low || p[1] > high)
        refuse(at, QCoreApplication::translate("zorvenga", "the text is not valid UTF-8"));
    for (qsizetype i = 2; i < length; ++i)
        if ((p[i] & 0xC0) != 0x80)
            refuse(at, QCoreApplication::translate("zorvenga", "the text is not valid UTF-8"));
    // EF BF BE and EF BF BF are well-formed UTF-8 for U+FFFE and U+FFFF, which XML does not allow,
    // so they get the message about characters.
    if (b0 == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
        refuseCharacter(at, p[2] == 0xBE ? 0xFFFE : 0xFFFF);
    return length;
}

// Checks the reference whose & is at the offset and gives its length with & and ; counted: 5 for
// "&amp;". It returns 0 when the ; may still be to come. decode() relies on this check having
// passed.
qsizetype XmlScanner::referenceLength(qsizetype at, qsizetype end) const
{
    const qsizetype limit = std::min(end, at + MaxReference);
    const void *semicolon = std::memchr(m_data + at, ';', size_t(limit - at));
    if (!semicolon) {
        // A missing ; is final when 64 bytes were searched, or when the part has ended; otherwise
        // the buffer's end cut the search short.
        if (limit == end && !m_atEnd)
            return 0; // the rest is read next
        refuse(at, QCoreApplication::translate("zorvenga", "a reference (&) that does not end with ;"));
    }
    const qsizetype length = static_cast<const char *>(semicolon) - (m_data + at) + 1;
    const QByteArrayView body(m_data + at + 1, length - 2);
    const std::optional<char32_t> c = referenced(body);
    if (!c) {
        // Only the five predefined entities exist: a part declares none of its own.
        refuse(at, QCoreApplication::translate("zorvenga", "the entity &%1; is not declared")
                       .arg(QString::fromUtf8(body.data(), body.size())));
    }
    if (!isXmlChar(*c))
        refuse(at, QCoreApplication::translate("zorvenga", "a reference to a character XML cannot hold (&%1;)")
                       .arg(QString::fromUtf8(body.data(), body.size())));
    return length;
}

// Resolves references and line ends of a range that valueEnd() or text() has already checked,
// which is why neither the ; nor the character is tested for again. "a&amp;b" with a CR LF after
// it becomes "a&b" and a line feed, or a space in an attribute.
void XmlScanner::decode(qsizetype from, qsizetype to, bool inAttribute, QByteArray &out) const
{
    out.resize(0); // the allocation kept for the next one
    for (qsizetype i = from; i < to;) {
        const char c = m_data[i];
        if (c == '&') {
            const auto *semicolon = static_cast<const char *>(std::memchr(m_data + i, ';', size_t(to - i)));
            const QByteArrayView body(m_data + i + 1, semicolon - (m_data + i) - 1);
            // Written directly to out and not looked at again: a line feed given as "&#10;" in an
            // attribute stays one, while a bare one turns into a space.
            Utf8::append(out, *referenced(body));
            i = semicolon - m_data + 1;
        } else if (c == '\r') {
            // A line end of CR LF, or CR alone, is a line feed, and in a value a space.
            out += inAttribute ? ' ' : '\n';
            // CR LF counts as one line end. The two are never split between ranges, as text()
            // holds back a CR that stands last in the buffer.
            i += (i + 1 < to && m_data[i + 1] == '\n') ? 2 : 1;
        } else if (inAttribute && (c == '\n' || c == '\t')) {
            out += ' ';
            ++i;
        } else {
            const qsizetype runFrom = i;
            while (i < to && m_data[i] != '&' && m_data[i] != '\r' && !(inAttribute && (m_data[i] == '\n' || m_data[i] == '\t')))
                ++i;
            out.append(m_data + runFrom, i - runFrom);
        }
    }
}

qsizetype XmlScanner::nameEnd(qsizetype from, qsizetype end) const
{
    qsizetype i = from;
    while (i < end && isNameByte(uchar(m_data[i])))
        ++i;
    return i;
}

// Where the value that starts at from ends (at its quote); -1 when the buffer does not hold
// it all yet.
qsizetype XmlScanner::valueEnd(qsizetype from, qsizetype end, char quote, bool &needsDecoding) const
{
    needsDecoding = false;
    for (qsizetype i = from; i < end;) {
        const uchar b = uchar(m_data[i]);
        if (plainBytes[b]) {
            ++i;
            continue;
        }
        // A second byte that is missing or wrong falls through to utf8Length(), which tells the
        // two cases apart.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < end && (uchar(m_data[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        // Tested before the other quote is let through, so that 'say "x"' ends at its last mark
        // and not at the first one inside.
        if (b == uchar(quote))
            return i;
        if (b == '"' || b == '\'' || b == '>') {
            ++i;
        } else if (b == '<') {
            refuse(i, QCoreApplication::translate("zorvenga", "a < inside an attribute's value"));
        } else if (b == '&') {
            const qsizetype n = referenceLength(i, end);
            if (n == 0)
                return -1;
            needsDecoding = true;
            i += n;
        } else if (b == '\t' || b == '\n' || b == '\r') {
            needsDecoding = true;
            ++i;
        } else if (b < 0x20) {
            refuseCharacter(i, b);
        } else {
            const qsizetype n = utf8Length(i, end);
            if (n == 0)
                return -1;
            i += n;
        }
    }
    return -1;
}

// Gives the number of the namespace a prefix stands for at this point of the document, from the
// cache when it was looked up since the declarations last changed. The cache is right only because
// startTag() and close() clear it whenever they add or remove declarations. An undeclared prefix
// is refused at the place given.
int XmlScanner::resolve(QByteArrayView prefix, qsizetype at)
{
    for (const auto &[known, nameSpace] : m_prefixCache)
        if (same(known, prefix))
            return nameSpace;
    int found = NoNamespace;
    bool declared = prefix.isEmpty(); // no default namespace: none
    if (prefix == "xml") {
        found = OtherNamespace;
        // The xml prefix needs no declaration, and gets a number of its own only if the caller
        // added its URI.
        for (size_t i = 0; i < m_wanted.size(); ++i)
            if (QByteArrayView(m_wanted[i]) == XmlNamespaceUri)
                found = int(i) + 1;
        declared = true;
    } else {
        // Searched from the newest back, so an inner element's declaration hides an outer one of
        // the same prefix.
        for (auto it = m_declarations.rbegin(); it != m_declarations.rend(); ++it) {
            if (QByteArrayView(it->prefix) == prefix) {
                found = it->nameSpace;
                declared = true;
                break;
            }
        }
    }
    if (!declared)
        refuse(at, QCoreApplication::translate("zorvenga", "the namespace prefix %1 is not declared")
                       .arg(QString::fromUtf8(prefix.data(), prefix.size())));
    m_prefixCache.emplace_back(prefix.toByteArray(), found);
    return found;
}

// Up to 16 attributes are compared in pairs, at most 120 comparisons and no allocation; beyond
// that the names are sorted so that equal ones become neighbours, which keeps a tag of very many
// attributes from costing the square of their number.
void XmlScanner::checkDuplicates(qsizetype at) const
{
    const auto twice = [&](QByteArrayView name) {
        refuse(at, QCoreApplication::translate("zorvenga", "the attribute %1 is given twice")
                       .arg(QString::fromUtf8(name.data(), name.size())));
    };
    if (m_attributes.size() <= 16) {
        for (size_t i = 0; i < m_attributes.size(); ++i)
            for (size_t j = i + 1; j < m_attributes.size(); ++j)
                if (m_attributes[i].qualifiedName == m_attributes[j].qualifiedName)
                    twice(m_attributes[i].qualifiedName);
        return;
    }
    std::vector<QByteArrayView> names;
    names.reserve(m_attributes.size());
    for (const Attribute &attribute : m_attributes)
        names.push_back(attribute.qualifiedName);
    std::sort(names.begin(), names.end());
    if (const auto same = std::adjacent_find(names.begin(), names.end()); same != names.end())
        twice(*same);
}

// Reads a start tag in two stages. First it scans to the closing > and may return Incomplete at
// any point, having changed nothing but m_attributes, which the retry fills anew; m_pos stays at
// the <, so next() can fetch more and call again. Only with the whole tag at hand does it bind
// namespaces, resolve prefixes and push the element, so nothing is ever pushed twice.
XmlScanner::Markup XmlScanner::startTag()
{
    const qsizetype from = m_pos;
    const qsizetype end = m_end;
    const qsizetype nameFrom = from + 1;
    qsizetype i = nameEnd(nameFrom, end);
    if (i == end)
        return Markup::Incomplete;
    const QByteArrayView qualified(m_data + nameFrom, i - nameFrom);
    const auto notAName = [&](qsizetype at) {
        refuse(at, QCoreApplication::translate("zorvenga", "a name that XML does not allow here"));
    };
    const auto split = [&](QByteArrayView name, qsizetype at, QByteArrayView &prefix, QByteArrayView &local) {
        // Splits at the colon: "x:row" gives prefix "x" and local name "row", and "row" an empty
        // prefix. An empty name, one starting with a digit, "-", "." or ":", one ending in a colon
        // and one with two colons are refused.
        const qsizetype colon = name.indexOf(':');
        if (name.isEmpty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.' || name[0] == ':'
            || (colon >= 0 && (colon + 1 == name.size() || name.indexOf(':', colon + 1) >= 0)))
            notAName(at);
        prefix = colon < 0 ? QByteArrayView() : name.first(colon);
        local = colon < 0 ? name : name.sliced(colon + 1);
    };
    QByteArrayView prefix;
    QByteArrayView local;
    split(qualified, nameFrom, prefix, local);

    m_attributes.clear();
    bool empty = false;
    while (true) {
        const qsizetype spaceFrom = i;
        while (i < end && isSpace(m_data[i]))
            ++i;
        if (i == end)
            return Markup::Incomplete;
        if (m_data[i] == '>') {
            ++i;
            break;
        }
        if (m_data[i] == '/') {
            if (i + 1 == end)
                return Markup::Incomplete;
            if (m_data[i + 1] != '>')
                refuse(i, QCoreApplication::translate("zorvenga", "a character that does not belong here"));
            i += 2;
            empty = true;
            break;
        }
        // No space was passed since the name or the previous value, so something like a="1"b="2"
        // is refused here.
        if (i == spaceFrom)
            refuse(i, QCoreApplication::translate("zorvenga", "a character that does not belong here"));
        // An attribute: name = "value".
        const qsizetype attributeFrom = i;
        i = nameEnd(i, end);
        if (i == end)
            return Markup::Incomplete;
        Attribute attribute{};
        attribute.qualifiedName = QByteArrayView(m_data + attributeFrom, i - attributeFrom);
        split(attribute.qualifiedName, attributeFrom, attribute.prefix, attribute.localName);
        while (i < end && isSpace(m_data[i]))
            ++i;
        if (i == end)
            return Markup::Incomplete;
        if (m_data[i] != '=')
            refuse(i, QCoreApplication::translate("zorvenga", "an attribute without a value"));
        ++i;
        while (i < end && isSpace(m_data[i]))
            ++i;
        if (i == end)
            return Markup::Incomplete;
        const char quote = m_data[i];
        if (quote != '"' && quote != '\'')
            refuse(i, QCoreApplication::translate("zorvenga", "an attribute's value without quotes"));
        attribute.valueFrom = i + 1;
        const qsizetype valueTo = valueEnd(i + 1, end, quote, attribute.needsDecoding);
        if (valueTo < 0)
            return Markup::Incomplete;
        attribute.valueTo = valueTo;
        i = valueTo + 1;
        if (m_attributes.size() >= size_t(MaxAttributes))
            refuse(attributeFrom, QCoreApplication::translate("zorvenga", "more than %1 attributes in one element")
                                      .arg(MaxAttributes));
        m_attributes.push_back(attribute);
    }
    // The whole tag is read: from here on nothing returns Incomplete.
    if (i - from > MaxTag)
        refuse(from, QCoreApplication::translate("zorvenga", "a tag longer than %1 bytes").arg(MaxTag));
    // The document's element has been closed already, and XML allows a single one.
    if (m_rootClosed)
        refuse(from, QCoreApplication::translate("zorvenga", "an element after the document's element"));
    if (m_open.size() >= size_t(MaxDepth))
        refuse(from, QCoreApplication::translate("zorvenga", "elements nested deeper than %1").arg(MaxDepth));
    m_tokenAt = from;
    checkDuplicates(from);
    // Kept in the element's Open entry, so that close() can cut the declarations back to what they
    // were before this tag.
    const qsizetype declarationsBefore = qsizetype(m_declarations.size());
    // All declarations of the tag are taken before any prefix is resolved, since an xmlns:x may
    // stand after the attributes that use x, and applies to the element's own name too.
    for (const Attribute &attribute : m_attributes) {
        const bool isDefault = attribute.prefix.isEmpty() && attribute.localName == "xmlns";
        if (!isDefault && attribute.prefix != "xmlns")
            continue;
        QByteArray uri;
        if (attribute.needsDecoding)
            decode(attribute.valueFrom, attribute.valueTo, true, uri);
        else
            uri = QByteArray(m_data + attribute.valueFrom, attribute.valueTo - attribute.valueFrom);
        int nameSpace = uri.isEmpty() ? NoNamespace : OtherNamespace;
        for (size_t k = 0; k < m_wanted.size(); ++k)
            if (m_wanted[k] == uri)
                nameSpace = int(k) + 1;
        m_declarations.push_back(Declaration{isDefault ? QByteArray() : attribute.localName.toByteArray(), nameSpace});
    }
    // Prefixes resolved so far may now mean something else; a tag without declarations keeps the
    // cache.
    if (qsizetype(m_declarations.size()) != declarationsBefore)
        m_prefixCache.clear();
    m_nameSpace = resolve(prefix, nameFrom);
    // An attribute without a prefix is in no namespace, even where a default one is declared: the
    // default applies to element names alone.
    for (Attribute &attribute : m_attributes)
        attribute.nameSpace = attribute.prefix.isEmpty() ? NoNamespace
                              : attribute.prefix == "xmlns" ? OtherNamespace
                                                            : resolve(attribute.prefix, attribute.valueFrom);
    m_name = local;
    Open open{};
    // The names of the open elements lie one after another in m_openNames, kept as offsets because
    // appending may move the bytes. With 10 bytes there already, "x:row" gets nameFrom 10,
    // nameLength 5 and localFrom 12.
    open.nameFrom = m_openNames.size();
    open.nameLength = qualified.size();
    open.localFrom = open.nameFrom + (local.data() - qualified.data());
    open.nameSpace = m_nameSpace;
    open.declarations = declarationsBefore;
    m_openNames.append(qualified.data(), qualified.size());
    m_open.push_back(open);
    m_rootSeen = true;
    // An element closed in its own tag is pushed all the same; the following next() gives its end,
    // so callers see a start and an end either way.
    m_pendingEnd = empty;
    m_pos = i;
    return Markup::Start;
}

// Takes the innermost element off, with its declarations and its name. The entry is read through a
// reference, so the pop comes after its last use. When no element is left, m_rootClosed makes
// startTag() refuse another.
void XmlScanner::close()
{
    const Open &open = m_open.back();
    if (qsizetype(m_declarations.size()) != open.declarations) {
        m_declarations.resize(size_t(open.declarations));
        m_prefixCache.clear();
    }
    m_openNames.truncate(open.nameFrom);
    m_open.pop_back();
    if (m_open.empty())
        m_rootClosed = true;
}

// Checks that the tag closes the innermost open element, comparing names with their prefixes. As
// in startTag(), m_pos and the open elements are untouched until the whole tag is in the buffer.
XmlScanner::Markup XmlScanner::endTag()
{
    const qsizetype from = m_pos;
    const qsizetype end = m_end;
    qsizetype i = nameEnd(from + 2, end);
    if (i == end)
        return Markup::Incomplete;
    const QByteArrayView qualified(m_data + from + 2, i - from - 2);
    while (i < end && isSpace(m_data[i]))
        ++i;
    if (i == end)
        return Markup::Incomplete;
    if (m_data[i] != '>')
        refuse(i, QCoreApplication::translate("zorvenga", "a character that does not belong here"));
    m_tokenAt = from;
    if (m_open.empty())
        refuse(from, QCoreApplication::translate("zorvenga", "an end tag </%1> with no element open")
                         .arg(QString::fromUtf8(qualified.data(), qualified.size())));
    const Open &open = m_open.back();
    const QByteArrayView expected(m_openNames.constData() + open.nameFrom, open.nameLength);
    if (!same(qualified, expected))
        refuse(from, QCoreApplication::translate("zorvenga", "the end tag </%1> does not match the start tag <%2>")
                         .arg(QString::fromUtf8(qualified.data(), qualified.size()),
                              QString::fromUtf8(expected.data(), expected.size())));
    // Taken before close(), which ends the entry that open refers to. The local name is cut from
    // the end tag's own bytes in the buffer, not from m_openNames, which close() shortens: for
    // "x:row" the offset is 2.
    m_nameSpace = open.nameSpace;
    m_name = qualified.sliced(open.localFrom - open.nameFrom);
    close();
    m_pos = i + 1;
    return Markup::End;
}

// Skips to the end of a comment or an instruction: nothing of them is kept, however long.
bool XmlScanner::skipUntil(QByteArrayView terminator)
{
    while (true) {
        const qsizetype at = QByteArrayView(m_data, m_end).indexOf(terminator, m_pos);
        if (at >= 0) {
            m_pos = at + terminator.size();
            m_skipping = Skipping::Nothing;
            return true;
        }
        // The terminator may be split between two reads, so its length less one is kept: for "-->"
        // the last two bytes, which may be "--". The rest is dropped by fill(), so a long comment
        // does not fill the buffer.
        m_pos = std::max(m_pos, m_end - (terminator.size() - 1));
        if (!fill(m_pos))
            refuse(m_end, QCoreApplication::translate("zorvenga", "the document ends inside a comment or an instruction"));
    }
}

// Tells the kind of markup by the byte after the < and passes it on. Comments, instructions and
// the opening of a CDATA section give Skipped, on which next() simply goes on.
XmlScanner::Markup XmlScanner::markup()
{
    const qsizetype from = m_pos;
    const qsizetype available = m_end - from;
    if (available < 2)
        return Markup::Incomplete;
    const char second = m_data[from + 1];
    if (second == '/')
        return endTag();
    if (second == '?') {
        // Six bytes hold "<?xml" and the byte after it, which decides: "<?xml " is refused here,
        // while "<?xml-stylesheet" is an ordinary instruction.
        if (available < 6 && !m_atEnd)
            return Markup::Incomplete;
        const QByteArrayView target(m_data + from + 2, std::min<qsizetype>(4, available - 2));
        if (target.size() == 4 && target.first(3) == "xml" && (isSpace(target[3]) || target[3] == '?'))
            refuse(from, QCoreApplication::translate("zorvenga", "an XML declaration that is not at the start"));
        m_tokenAt = from;
        m_pos = from + 2;
        m_skipping = Skipping::Instruction;
        skipUntil("?>");
        return Markup::Skipped;
    }
    if (second == '!') {
        // Nine bytes is the length of both "<![CDATA[" and "<!DOCTYPE"; with fewer, the beginning
        // of one could be taken for something that does not belong.
        if (available < 9 && !m_atEnd)
            return Markup::Incomplete;
        const QByteArrayView head(m_data + from, std::min<qsizetype>(9, available));
        m_tokenAt = from;
        if (head.startsWith("<!--")) {
            m_pos = from + 4;
            m_skipping = Skipping::Comment;
            skipUntil("-->");
            return Markup::Skipped;
        }
        if (head == "<![CDATA[") {
            if (m_open.empty())
                refuse(from, QCoreApplication::translate("zorvenga", "text outside the document's element"));
            // Only the opening is consumed here. m_inCdata sends next() to cdata() until the
            // section closes, over as many reads as that takes.
            m_pos = from + 9;
            m_inCdata = true;
            return Markup::Skipped;
        }
        if (head.startsWith("<!DOCTYPE"))
            refuse(from, QCoreApplication::translate("zorvenga", "the part declares a document type, which a workbook's "
                                                                 "parts never do"));
        refuse(from, QCoreApplication::translate("zorvenga", "a character that does not belong here"));
    }
    return startTag();
}

// The characters from m_pos up to the next markup, or those of them the buffer holds whole;
// false when it holds none (more is read, or the document ends).
bool XmlScanner::text()
{
    // Nothing is copied here: the run is checked and noted as offsets, with a flag for
    // characters() if it needs decoding. One text may come as several tokens, since a run also
    // ends at whatever the buffer holds in part: of "A&am" it gives "A" now and the reference
    // after the following fill().
    const qsizetype from = m_pos;
    const qsizetype end = m_end;
    bool needsDecoding = false;
    qsizetype i = from;
    while (i < end) {
        const uchar b = uchar(m_data[i]);
        if (plainBytes[b] || b == '\n' || b == '\t' || b == '"' || b == '\'') {
            ++i;
            continue;
        }
        // Two bytes of Cyrillic, Greek and the like, checked here; the rest by utf8Length().
        if (b >= 0xC2 && b <= 0xDF && i + 1 < end && (uchar(m_data[i + 1]) & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        if (b == '<')
            break;
        if (b == '&') {
            const qsizetype n = referenceLength(i, end);
            if (n == 0)
                break;
            needsDecoding = true;
            i += n;
        } else if (b == '\r') {
            if (i + 1 == end && !m_atEnd)
                break; // a line feed may follow
            needsDecoding = true;
            ++i;
        } else if (b == '>') {
            if (i >= from + 2 && m_data[i - 1] == ']' && m_data[i - 2] == ']')
                refuse(i - 2, QCoreApplication::translate("zorvenga", "]]> in text"));
            ++i;
        } else if (b < 0x20) {
            refuseCharacter(i, b);
        } else {
            const qsizetype n = utf8Length(i, end);
            if (n == 0)
                break;
            i += n;
        }
    }
    // Not one whole character was there. m_pos is unmoved, so next() can read more and scan the
    // same bytes again.
    if (i == from)
        return false;
    m_tokenAt = from;
    if (m_open.empty()) {
        // Around the document's element white space may stand, and nothing else. The raw bytes are
        // looked at, so a reference to a space is refused too.
        for (qsizetype k = from; k < i; ++k)
            if (!isSpace(m_data[k]))
                refuse(k, QCoreApplication::translate("zorvenga", "text outside the document's element"));
    }
    m_textFrom = from;
    m_textTo = i;
    m_textNeedsDecoding = needsDecoding;
    m_pos = i;
    return true;
}

// The characters of a CDATA section from m_pos, as text() reads characters.
bool XmlScanner::cdata()
{
    const qsizetype from = m_pos;
    const qsizetype end = m_end;
    bool needsDecoding = false;
    qsizetype i = from;
    bool closed = false;
    while (i < end) {
        const uchar b = uchar(m_data[i]);
        if (b == ']') {
            // A ] may begin "]]>", and two more bytes are needed to know; the section is left at
            // the ] until they are read.
            if (i + 2 >= end && !m_atEnd)
                break;
            if (i + 2 < end && m_data[i + 1] == ']' && m_data[i + 2] == '>') {
                closed = true;
                break;
            }
            ++i;
        } else if ((b >= 0x20 && b < 0x80) || b == '\n' || b == '\t') {
            ++i;
        } else if (b == '\r') {
            if (i + 1 == end && !m_atEnd)
                break;
            needsDecoding = true;
            ++i;
        } else if (b < 0x20) {
            refuseCharacter(i, b);
        } else {
            const qsizetype n = utf8Length(i, end);
            if (n == 0)
                break;
            i += n;
        }
    }
    if (i == from && !closed)
        return false;
    m_tokenAt = from;
    m_textFrom = from;
    m_textTo = i;
    // Within a CDATA section "&" is a character: decoded only for its line ends.
    m_textNeedsDecoding = needsDecoding;
    m_pos = i;
    if (closed) {
        // Past the "]]>". This happens for an empty section as well, where false is returned with
        // m_inCdata already off, and next() goes on with what follows.
        m_pos = i + 3;
        m_inCdata = false;
    }
    if (i == from)
        return false; // an empty section, or its end: nothing to give
    if (needsDecoding || QByteArrayView(m_data + from, i - from).contains('&')) {
        // The decoder would read "&" as a reference: the text goes out as it is, line ends mended.
        m_decodedText.resize(0);
        for (qsizetype k = from; k < i; ++k) {
            if (m_data[k] == '\r') {
                m_decodedText += '\n';
                if (k + 1 < i && m_data[k + 1] == '\n')
                    ++k;
            } else {
                m_decodedText += m_data[k];
            }
        }
        // Marks that the text is not in the buffer, so that characters() returns it as built here
        // and does not decode it.
        m_textFrom = -1; // characters() gives m_decodedText
    }
    return true;
}

// Decides whether the part may end here: each element closed, no section or comment open, and at
// least one element seen. Calling next() again afterwards comes back here and gives EndDocument
// once more.
XmlScanner::Token XmlScanner::endOfDocument()
{
    if (!m_open.empty())
        refuse(m_end, QCoreApplication::translate("zorvenga", "the document ends before its element <%1> is closed")
                          .arg(QString::fromUtf8(m_openNames.constData() + m_open.back().nameFrom,
                                                 m_open.back().nameLength)));
    if (m_inCdata || m_skipping != Skipping::Nothing)
        refuse(m_end, QCoreApplication::translate("zorvenga", "the document ends inside a comment or an instruction"));
    if (!m_rootSeen)
        refuse(m_end, QCoreApplication::translate("zorvenga", "the document has no element"));
    m_tokenAt = m_end;
    return Token::EndDocument;
}

XmlScanner::Token XmlScanner::next()
{
    if (!m_data)
        startDocument();
    if (m_pendingEnd) {
        // The second half of an element closed in its own tag. Nothing is read in between, so the
        // name still points at valid bytes in the buffer.
        m_pendingEnd = false;
        close(); // m_name and m_nameSpace are the start's still
        return Token::EndElement;
    }
    while (true) {
        // The buffer is used up, so nothing of it needs keeping; an empty part ends here at once,
        // for want of an element.
        if (m_pos == m_end && !fill(m_pos))
            return endOfDocument();
        // What holds nothing whole yet is read again with more after it, or, at the end of
        // the part, read for what it is.
        if (m_inCdata) {
            if (cdata())
                return Token::Characters;
            if (m_inCdata && !fill(m_pos) && !cdata() && m_inCdata)
                refuse(m_end, QCoreApplication::translate("zorvenga", "the document ends inside a CDATA section"));
            continue;
        }
        if (m_data[m_pos] != '<') {
            if (text())
                return Token::Characters;
            // Having failed to read more, fill() has left m_atEnd set, so the second text() takes
            // what the first held back, such as a CR in last place, or refuses a character or
            // reference cut short.
            if (!fill(m_pos)) {
                if (text())
                    return Token::Characters;
                refuse(m_pos, QCoreApplication::translate("zorvenga", "the document ends inside a reference or a character"));
            }
            continue;
        }
        switch (markup()) {
        case Markup::Start:
            return Token::StartElement;
        case Markup::End:
            return Token::EndElement;
        case Markup::Skipped:
            continue;
        case Markup::Incomplete:
            // The tag is kept from its < and scanned again from there with more bytes behind it.
            if (!fill(m_pos))
                refuse(m_pos, QCoreApplication::translate("zorvenga", "the document ends inside a tag"));
            continue;
        }
    }
}

bool XmlScanner::nextStartWithin(int depth)
{
    while (true) {
        const Token token = next();
        if (token == Token::StartElement)
            return true;
        // close() has run before an EndElement is returned, so a child's end leaves the depth
        // where it was asked from, and the element's own end takes it below.
        if (token == Token::EndDocument || (token == Token::EndElement && this->depth() < depth))
            return false;
    }
}

void XmlScanner::skip()
{
    // To be called right after the element's start. It also works for an element closed in its own
    // tag, whose end is still to come from next().
    const int from = depth();
    while (depth() >= from)
        if (next() == Token::EndDocument)
            return;
}

// Gives the text of the latest Characters token: straight from the buffer when it needs no
// decoding, else from m_decodedText, which the following text overwrites. A caller that keeps the
// text past the following next() must copy it.
QByteArrayView XmlScanner::characters() const
{
    if (m_textFrom < 0)
        return m_decodedText;
    if (!m_textNeedsDecoding)
        return QByteArrayView(m_data + m_textFrom, m_textTo - m_textFrom);
    decode(m_textFrom, m_textTo, false, m_decodedText);
    return m_decodedText;
}

// Joins the pieces up to the element's end, child elements' text included, so it suits an element
// whose start was just read. Pieces are copied because each next() may move the buffer. The limit
// is 3 * 64 MiB, or 201326592 bytes, tested before a piece is added.
QByteArrayView XmlScanner::elementText()
{
    m_gathered.clear(); // its allocation kept
    const int from = depth();
    while (true) {
        const Token token = next();
        if (token == Token::Characters) {
            const QByteArrayView piece = characters();
            // UTF-8 takes at most three bytes for one character of a QString.
            if (qsizetype(m_gathered.size()) + piece.size() > 3 * XmlPart::MaxText)
                throw failure(QCoreApplication::translate("zorvenga", "a text longer than %1 characters")
                                  .arg(XmlPart::MaxText));
            m_gathered.append(piece.data(), piece.size());
        } else if ((token == Token::EndElement && depth() < from) || token == Token::EndDocument) {
            return QByteArrayView(m_gathered.data(), qsizetype(m_gathered.size()));
        }
    }
}

// For the attributes of a start tag just returned: the offsets point into the buffer, which a
// later next() may shift. A value that needs decoding goes to m_decodedAttribute, shared by all
// attributes, so a second such call overwrites the first result.
QByteArrayView XmlScanner::attributeValue(qsizetype i) const
{
    const Attribute &attribute = m_attributes[size_t(i)];
    if (!attribute.needsDecoding)
        return QByteArrayView(m_data + attribute.valueFrom, attribute.valueTo - attribute.valueFrom);
    decode(attribute.valueFrom, attribute.valueTo, true, m_decodedAttribute);
    return m_decodedAttribute;
}

// Matches the namespace's number as well as the local name, so r:id and id are told apart. An
// absent attribute gives a null view; one written as id="" gives a view that is empty but not
// null.
QByteArrayView XmlScanner::attribute(QByteArrayView localName, int nameSpace) const
{
    for (size_t i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].nameSpace == nameSpace && same(m_attributes[i].localName, localName))
            return attributeValue(qsizetype(i));
    return {};
}

QString XmlScanner::attributeText(QByteArrayView localName, int nameSpace) const
{
    const QByteArrayView value = attribute(localName, nameSpace);
    // Keeps that difference for callers that work with QString: null for an attribute that is not
    // there.
    return value.isNull() ? QString() : QString::fromUtf8(value.data(), value.size());
}

// Scales the position in the unpacked part to the file's size: 2000 of 4000 bytes in a file of
// 1000 gives 500. It follows what was read ahead, which may be further than the tokens given out.
// It is 0 before the first next() and when no size is declared.
qint64 XmlScanner::filePosition() const
{
    const qint64 declared = m_part->declaredSize();
    if (declared <= 0 || !m_readAhead)
        return 0;
    return qint64(double(m_archive.fileSize()) * double(m_readAhead->position()) / double(declared));
}

} // namespace Content
