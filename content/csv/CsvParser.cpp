#include "content/csv/CsvParser.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QIODevice>

#include <array>
#include <cstring>

namespace Content {

namespace {

// Bytes asked of the device at a time; a record longer than what is held asks for more.
constexpr qsizetype ReadSize = 256 * 1024;

const char *find(const char *from, const char *to, char wanted)
{
    const void *at = std::memchr(from, wanted, size_t(to - from));
    return at ? static_cast<const char *>(at) : to;
}

} // namespace

CsvParser::CsvParser(QByteArrayView bytes, char separator, TextEncoding encoding)
    : m_bytes(bytes), m_separator(separator), m_encoding(encoding)
{
}

CsvParser::CsvParser(QIODevice *device, QByteArray head, char separator, TextEncoding encoding)
    : m_device(device), m_buffer(std::move(head)), m_atEnd(false), m_separator(separator), m_encoding(encoding)
{
    m_buffer.squeeze(); // a device's read() leaves room to grow, held as long as the buffer is
    m_bytes = m_buffer;
}

bool CsvParser::readMore(qsizetype keepFrom, qsizetype atLeast)
{
    if (m_atEnd)
        return false;
    // What is passed goes; what is kept moves to the front of the same allocation. The buffer
    // is reserved at its exact size: growing it by resize() alone would round the allocation
    // up to twice and more, and hold that for the whole import.
    const qsizetype kept = m_buffer.size() - keepFrom;
    if (keepFrom > 0 && kept > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + keepFrom, size_t(kept));
    m_buffer.truncate(kept);
    m_offset += keepFrom;
    m_pos -= keepFrom;
    m_recordStart -= keepFrom;
    const qsizetype wanted = std::max(atLeast, ReadSize);
    // The head read to weigh the encoding, or a buffer grown for one long record, goes back to
    // what the reads need.
    if (m_buffer.capacity() > 2 * (kept + wanted))
        m_buffer.squeeze();
    if (m_buffer.capacity() < kept + wanted)
        m_buffer.reserve(kept + wanted);
    m_buffer.resize(kept + wanted);
    qsizetype got = 0;
    while (got < wanted) {
        const qint64 n = m_device->read(m_buffer.data() + kept + got, wanted - got);
        if (n < 0)
            throw Error(m_device->errorString());
        if (n == 0)
            break;
        got += qsizetype(n);
    }
    m_buffer.resize(kept + got);
    m_bytes = m_buffer;
    if (got < wanted)
        m_atEnd = true;
    if (std::memchr(m_buffer.constData() + kept, 0, size_t(got)))
        throw ZeroByte{};
    return got > 0;
}

void CsvParser::detectEncoding(bool markedUtf8)
{
    m_detect = true;
    m_markedUtf8 = markedUtf8;
    m_decided = markedUtf8;
    m_encoding = TextEncoding::Utf8;
}

bool CsvParser::next(QStringList &fields)
{
    while (true) {
        fields.clear();
        if (m_pos >= m_bytes.size() && !readMore(m_pos, 0))
            return false;
        if (m_pos >= m_bytes.size())
            continue;
        m_recordStart = m_pos;
        m_recordLine = m_line;
        m_recordNonAscii = false;
        bool failedAsUtf8 = false;
        try {
            try {
                parseRecord(fields);
            } catch (const NotUtf8 &) {
                if (!m_detect)
                    throw;
                // Read to its end as Windows-1251, in which every byte is a character, to
                // weigh the whole record.
                failedAsUtf8 = true;
                parseAgain(fields, TextEncoding::Windows1251);
            }
        } catch (const NeedMore &) {
            // Parsed again from its start once twice the bytes are there: linear in all.
            m_pos = m_recordStart;
            m_line = m_recordLine;
            readMore(m_recordStart, m_bytes.size() - m_recordStart);
            continue;
        }
        if (m_detect)
            weighEncoding(fields, failedAsUtf8);
        return true;
    }
}

void CsvParser::parseAgain(QStringList &fields, TextEncoding encoding)
{
    const TextEncoding was = m_encoding;
    m_encoding = encoding;
    m_pos = m_recordStart;
    m_line = m_recordLine;
    fields.clear();
    try {
        parseRecord(fields);
    } catch (...) {
        m_encoding = was;
        throw;
    }
    m_encoding = was;
}

void CsvParser::weighEncoding(QStringList &fields, bool failedAsUtf8)
{
    // A record read as valid UTF-8 in a file of UTF-8, or of ASCII alone, says nothing new.
    if (!failedAsUtf8 && m_encoding == TextEncoding::Utf8 && (m_decided || !m_recordNonAscii))
        return;
    const EncodingEvidence evidence = encodingEvidence(
        QByteArrayView(begin() + m_recordStart, m_pos - m_recordStart), m_recordLine);
    if (m_decided && m_encoding == TextEncoding::Utf8) {
        // failedAsUtf8: a byte that is not UTF-8 in a file that is.
        throw EncodingRefused{*evidence.firstBad, mixedEncodingReason(evidence.badByte, m_markedUtf8 ? 0 : m_utf8Line)};
    }
    if (m_decided) { // Windows-1251
        if (evidence.utf8Line)
            throw EncodingRefused{m_firstBad, mixedEncodingReason(m_badByte, evidence.utf8Line)};
        if (evidence.undefined1251)
            throw EncodingRefused{*evidence.undefined1251, notWindows1251Reason()};
        return;
    }
    if (evidence.firstBad && evidence.utf8Line)
        throw EncodingRefused{*evidence.firstBad, mixedEncodingReason(evidence.badByte, evidence.utf8Line)};
    if (evidence.utf8Line) {
        m_decided = true;
        m_utf8Line = evidence.utf8Line;
        return;
    }
    if (evidence.firstBad) {
        m_decided = true;
        m_firstBad = *evidence.firstBad;
        m_badByte = evidence.badByte;
        if (evidence.undefined1251)
            throw EncodingRefused{*evidence.undefined1251, notWindows1251Reason()};
        m_encoding = TextEncoding::Windows1251;
        if (!failedAsUtf8)
            parseAgain(fields, m_encoding);
    }
}

void CsvParser::parseRecord(QStringList &fields)
{
    while (true) {
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"')
            fields.append(quotedField());
        else
            fields.append(plainField());
        if (m_pos >= m_bytes.size())
            return;
        const char c = m_bytes[m_pos];
        if (c == m_separator) {
            ++m_pos;
            continue;
        }
        // End of the record: CRLF, LF or a lone CR.
        if (c == '\r' && m_pos + 1 >= m_bytes.size() && !m_atEnd)
            throw NeedMore{};
        ++m_pos;
        if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            ++m_pos;
        ++m_line;
        return;
    }
}

QString CsvParser::plainField()
{
    // Byte by byte: searching for each of three bytes at once would look past the field
    // for the ones that are not there.
    const char *const start = begin() + m_pos;
    const char *const stop = end();
    const char separator = m_separator;
    const char *at = start;
    while (at < stop && *at != separator && *at != '\n' && *at != '\r')
        ++at;
    if (at == stop && !m_atEnd)
        throw NeedMore{};
    m_pos = at - begin();
    if (at == start)
        return QString(); // null: an empty field that was not quoted
    return decode(QByteArrayView(start, at - start));
}

void CsvParser::countLineBreaks(const char *from, const char *to)
{
    // The next LF and the next CR, each searched for again only once passed. Line breaks
    // inside a field are kept as they are (CR LF, LF or a lone CR), and counted for the line
    // numbers.
    const char *lf = find(from, to, '\n');
    const char *cr = find(from, to, '\r');
    while (true) {
        const char *lineBreak = std::min(lf, cr);
        if (lineBreak == to)
            return;
        ++m_line;
        const char *at = lineBreak + ((*lineBreak == '\r' && lineBreak + 1 < to && lineBreak[1] == '\n') ? 2 : 1);
        if (lf < at)
            lf = find(at, to, '\n');
        if (cr < at)
            cr = find(at, to, '\r');
    }
}

QString CsvParser::quotedField()
{
    const qsizetype openedOn = m_line;
    const char *const stop = end();
    const char *const start = begin() + m_pos + 1; // after the opening quote
    const char *from = start; // where the search for the next quote starts, the part not yet copied
    bool copied = false;
    m_unquoted.clear();
    const char *closing = nullptr;
    while (!closing) {
        const char *quote = find(from, stop, '"');
        if (quote == stop) {
            if (!m_atEnd)
                throw NeedMore{};
            throw CsvSyntaxError{openedOn, QCoreApplication::translate("zorvenga", "a quoted field is not closed")};
        }
        countLineBreaks(from, quote);
        if (quote + 1 == stop && !m_atEnd)
            throw NeedMore{}; // a doubled quote, or the closing one?
        if (quote + 1 < stop && quote[1] == '"') { // a doubled quote stands for one
            m_unquoted.append(from, quote + 1 - from);
            copied = true;
            from = quote + 2;
        } else {
            closing = quote;
        }
    }
    m_pos = closing + 1 - begin();
    if (closing + 1 < stop) {
        const char c = closing[1];
        if (c != m_separator && c != '\n' && c != '\r')
            throw CsvSyntaxError{m_line, QCoreApplication::translate("zorvenga", "text after the closing quote of a field")};
    }
    if (closing == start)
        return QStringLiteral(""); // empty, not null: quoted
    // Most fields hold no doubled quotes: decoded straight from the file.
    if (!copied)
        return decode(QByteArrayView(start, closing - start));
    m_unquoted.append(from, closing - from);
    return decode(m_unquoted);
}

QString CsvParser::decode(QByteArrayView bytes)
{
    if (m_encoding == TextEncoding::Windows1251)
        return decodeText(bytes, m_encoding);
    std::optional<QString> text = decodeUtf8(bytes);
    if (!text)
        throw NotUtf8{};
    // Fewer characters than bytes: some were beyond ASCII.
    if (text->size() != bytes.size())
        m_recordNonAscii = true;
    return std::move(*text);
}

char CsvParser::guessSeparator(QByteArrayView bytes, TextEncoding encoding,
                               const std::function<bool(const QString &)> &isKnownName)
{
    const std::array<char, 3> candidates{';', '\t', ','};
    char best = ',';
    qsizetype bestKnown = -1;
    for (const char separator : candidates) {
        CsvParser parser(bytes, separator, encoding);
        QStringList cells;
        qsizetype known = 0;
        try {
            if (parser.next(cells))
                for (const QString &cell : cells)
                    known += isKnownName(cell) ? 1 : 0;
        } catch (const CsvSyntaxError &) {
            known = 0;
        }
        if (known > bestKnown) {
            best = separator;
            bestKnown = known;
        }
    }
    return best;
}

} // namespace Content
