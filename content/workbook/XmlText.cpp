/*
 * Turns UTF-16 text into escaped UTF-8 for XML and, separately, tests single units for what XML
 * 1.0 cannot hold. The two functions share no state and neither calls the other.
 */
#include "content/workbook/XmlText.h"

namespace Content {

bool xmlCannotHold(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    // Each half of a pair is judged by its neighbour, so any index can be tested: in D83D DE00
    // both halves pass, while a D83D that ends the text is reported.
    if (QChar::isHighSurrogate(c))
        return i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(c))
        return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
    return false;
}

void appendXmlEscaped(QByteArray &out, QStringView text, bool inAttribute)
{
    // What lies before plainFrom is already in out. For a<b, the "a" is flushed at i = 1, the
    // escape follows and plainFrom becomes 2.
    qsizetype plainFrom = 0;
    auto flushPlain = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            out += text.sliced(plainFrom, upTo - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char *escape = nullptr;
        switch (c) {
        case u'&':
            escape = "&amp;";
            break;
        case u'<':
            escape = "&lt;";
            break;
        case u'>':
            escape = "&gt;";
            break;
        case u'"':
            escape = inAttribute ? "&quot;" : nullptr;
            break;
        case u'\t':
            escape = inAttribute ? "&#9;" : nullptr;
            break;
        case u'\n':
            escape = inAttribute ? "&#10;" : nullptr;
            break;
        case u'\r':
            escape = "&#13;"; // a parser turns a plain one, and CR LF, into a line feed
            break;
        default:
            break;
        }
        if (!escape)
            continue;
        // A run ends only at an escaped character or the end of the text, so toUtf8 never gets a
        // surrogate pair cut in two.
        flushPlain(i);
        out += escape;
        plainFrom = i + 1;
    }
    flushPlain(text.size());
}

} // namespace Content
