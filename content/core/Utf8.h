#pragma once

#include <QByteArray>
#include <QChar>

// UTF-8 made by hand where text goes out in bulk (a base's values, the XML of a package or a
// workbook): Qt's conversion makes a new array for each text. One rule for all of them: a
// surrogate pair is one character, half a pair is U+FFFD.
namespace Content::Utf8 {

// The character at in, which moves past it (past both halves of a pair).
inline char32_t takeCharacter(const char16_t *&in, const char16_t *end)
{
    const char32_t c = *in++;
    if (!QChar::isSurrogate(c)) // the common case first: one comparison
        return c;
    if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in))
        return QChar::surrogateToUcs4(char16_t(c), *in++);
    return 0xFFFD;
}

// The bytes of c written at out, which has room for four; returns where they end.
inline char *put(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

inline void append(QByteArray &out, char32_t c)
{
    char bytes[4];
    out.append(bytes, put(bytes, c) - bytes);
}

} // namespace Content::Utf8
