#include "content/CsvParser.h"

#include <array>

namespace Content {

CsvParser::CsvParser(QStringView text, QChar separator) : m_text(text), m_separator(separator) {}

bool CsvParser::next(QStringList &fields)
{
    fields.clear();
    if (m_pos >= m_text.size())
        return false;
    m_recordLine = m_line;
    while (true) {
        if (m_pos < m_text.size() && m_text[m_pos] == u'"')
            fields.append(quotedField());
        else
            fields.append(plainField());
        if (m_pos >= m_text.size())
            return true;
        const QChar c = m_text[m_pos];
        if (c == m_separator) {
            ++m_pos;
            continue;
        }
        // End of the record: CRLF, LF or a lone CR.
        ++m_pos;
        if (c == u'\r' && m_pos < m_text.size() && m_text[m_pos] == u'\n')
            ++m_pos;
        ++m_line;
        return true;
    }
}

QString CsvParser::plainField()
{
    const qsizetype start = m_pos;
    const QChar *data = m_text.data();
    const qsizetype size = m_text.size();
    const char16_t separator = m_separator.unicode();
    qsizetype pos = start;
    while (pos < size) {
        const char16_t c = data[pos].unicode();
        if (c == separator || c == u'\n' || c == u'\r')
            break;
        ++pos;
    }
    m_pos = pos;
    return m_text.sliced(start, pos - start).toString();
}

QString CsvParser::quotedField()
{
    const qsizetype openedOn = m_line;
    ++m_pos; // the opening quote
    QString value;
    const qsizetype size = m_text.size();
    while (true) {
        const qsizetype quote = m_text.indexOf(u'"', m_pos);
        if (quote < 0)
            throw CsvSyntaxError{openedOn, QStringLiteral("a quoted field is not closed")};
        QStringView chunk = m_text.sliced(m_pos, quote - m_pos);
        // Line breaks inside are kept as LF, and counted for the line numbers.
        qsizetype from = 0;
        while (true) {
            const qsizetype breakAt = chunk.indexOf(u'\n', from);
            const qsizetype crAt = chunk.indexOf(u'\r', from);
            qsizetype at = breakAt < 0 ? crAt : (crAt < 0 ? breakAt : std::min(breakAt, crAt));
            if (at < 0) {
                value += chunk.sliced(from);
                break;
            }
            value += chunk.sliced(from, at - from);
            value += u'\n';
            ++m_line;
            from = at + 1;
            if (chunk[at] == u'\r' && from < chunk.size() && chunk[from] == u'\n')
                ++from;
        }
        m_pos = quote + 1;
        if (m_pos < size && m_text[m_pos] == u'"') { // a doubled quote stands for one
            value += u'"';
            ++m_pos;
            continue;
        }
        break;
    }
    if (m_pos < size) {
        const QChar c = m_text[m_pos];
        if (c != m_separator && c != u'\n' && c != u'\r')
            throw CsvSyntaxError{m_line, QStringLiteral("text after the closing quote of a field")};
    }
    return value;
}

QChar CsvParser::guessSeparator(QStringView text, const std::function<bool(const QString &)> &isKnownName)
{
    const std::array<QChar, 3> candidates{u';', u'\t', u','};
    QChar best = u',';
    qsizetype bestKnown = -1;
    for (const QChar separator : candidates) {
        CsvParser parser(text, separator);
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
