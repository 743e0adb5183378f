#include "content/CsvParser.h"

#include <array>
#include <cstring>

namespace Content {

CsvParser::CsvParser(QByteArrayView bytes, char separator, TextEncoding encoding)
    : m_bytes(bytes), m_separator(separator), m_encoding(encoding)
{
}

bool CsvParser::next(QStringList &fields)
{
    fields.clear();
    if (m_pos >= m_bytes.size())
        return false;
    m_recordLine = m_line;
    while (true) {
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"')
            fields.append(quotedField());
        else
            fields.append(plainField());
        if (m_pos >= m_bytes.size())
            return true;
        const char c = m_bytes[m_pos];
        if (c == m_separator) {
            ++m_pos;
            continue;
        }
        // End of the record: CRLF, LF or a lone CR.
        ++m_pos;
        if (c == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            ++m_pos;
        ++m_line;
        return true;
    }
}

namespace {

// The first of the bytes a, b, c in [from, to), or to: memchr runs many bytes a step.
const char *findAny(const char *from, const char *to, char a, char b, char c)
{
    const char *found = to;
    for (const char wanted : {a, b, c}) {
        if (const void *at = std::memchr(from, wanted, size_t(found - from)))
            found = static_cast<const char *>(at);
    }
    return found;
}

} // namespace

QString CsvParser::plainField()
{
    const char *data = m_bytes.data();
    const char *end = findAny(data + m_pos, data + m_bytes.size(), m_separator, '\n', '\r');
    const qsizetype start = m_pos;
    m_pos = end - data;
    return decode(m_bytes.sliced(start, m_pos - start));
}

QString CsvParser::quotedField()
{
    const qsizetype openedOn = m_line;
    const char *data = m_bytes.data();
    const char *const end = data + m_bytes.size();
    const char *start = data + m_pos + 1; // after the opening quote
    const char *from = start;             // the start of the part not yet copied to m_unquoted
    const char *searchFrom = start;       // where the next quote or line break is looked for
    bool copied = false;
    m_unquoted.clear();
    const char *closing = nullptr;
    while (!closing) {
        const char *at = findAny(searchFrom, end, '"', '\n', '\r');
        if (at == end)
            throw CsvSyntaxError{openedOn, QStringLiteral("a quoted field is not closed")};
        if (*at == '"') {
            if (at + 1 < end && at[1] == '"') { // a doubled quote stands for one
                m_unquoted.append(from, at + 1 - from);
                copied = true;
                from = searchFrom = at + 2;
            } else {
                closing = at;
            }
            continue;
        }
        // Line breaks inside are kept as they are (a text may hold CR LF, LF or a lone CR),
        // and counted for the line numbers.
        ++m_line;
        searchFrom = at + ((*at == '\r' && at + 1 < end && at[1] == '\n') ? 2 : 1);
    }
    m_pos = closing + 1 - data;
    if (closing + 1 < end) {
        const char c = closing[1];
        if (c != m_separator && c != '\n' && c != '\r')
            throw CsvSyntaxError{m_line, QStringLiteral("text after the closing quote of a field")};
    }
    // Most fields hold no doubled quotes: decoded straight from the file.
    if (!copied)
        return decode(QByteArrayView(start, closing - start));
    m_unquoted.append(from, closing - from);
    return decode(m_unquoted);
}

QString CsvParser::decode(QByteArrayView bytes) const
{
    if (m_encoding == TextEncoding::Windows1251)
        return decodeText(bytes, m_encoding);
    std::optional<QString> text = decodeUtf8(bytes);
    if (!text)
        throw NotUtf8{};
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
