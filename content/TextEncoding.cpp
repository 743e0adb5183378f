/*
 * Turns the bytes of text files into QString and helps to choose the encoding.
 * detectSpreadsheetEncoding rules out UTF-16 and UTF-32 and otherwise proposes UTF-8 without
 * validating it; decodeUtf8 does the strict check, and windows1251Instead tells whether
 * Windows-1251 is possible for the same bytes. The decoders don't skip a byte-order mark: they
 * convert all the bytes they are given.
 */
#include "content/TextEncoding.h"

#include <array>

namespace Content {

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order. 0x98 is unassigned.
constexpr std::array<char16_t, 64> Upper1251{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// KOI8-R from 0x80 to 0xFF: box drawing and symbols, then the Cyrillic letters in the
// order of their Latin look-alikes, small before capital.
constexpr std::array<char16_t, 128> UpperKoi8R{
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

// ASCII stays as it is, the letters are computed and the rest is looked up: 0xC0 gives U+0410 and
// 0xFF gives U+0410 + 0x3F = U+044F. The unassigned 0x98 becomes U+FFFD.
char16_t from1251(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return Upper1251[byte - 0x80];
}

// Writes valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) as UTF-16
// at out, which has room for one unit a byte. Returns the units written, or -1 for bytes
// that are not UTF-8. Spreadsheet files are large and mostly two-byte Cyrillic, which the
// first loop takes without the general checks.
qsizetype utf8ToUtf16(QByteArrayView bytes, char16_t *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = in + bytes.size();
    char16_t *const start = out;
    auto continuation = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    while (in < end) {
        // ASCII and two-byte sequences, the bulk of Russian text.
        while (in < end) {
            // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms.
            // Example: D0 96 gives (0x10 << 6) | 0x16 = U+0416.
            const unsigned char lead = *in;
            if (lead < 0x80) {
                *out++ = lead;
                ++in;
            } else if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && continuation(in[1])) {
                *out++ = char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F));
                in += 2;
            } else {
                // Longer sequences and bad bytes alike leave for the checks below, which return to
                // this loop after each valid sequence.
                break;
            }
        }
        if (in >= end)
            break;
        const unsigned char lead = *in;
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (end - in < 3 || !continuation(in[1]) || !continuation(in[2]))
                return -1;
            const char32_t code = ((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
            // E2 82 AC gives U+20AC and passes. E0 80 80 would give 0, an overlong form, and ED A0
            // 80 would give the surrogate U+D800; both are refused.
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))
                return -1;
            *out++ = char16_t(code);
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (end - in < 4 || !continuation(in[1]) || !continuation(in[2]) || !continuation(in[3]))
                return -1;
            const char32_t code = ((lead & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
            // F0 9F 98 80 gives U+1F600, written as D83D DE00: two units for four bytes, so the
            // output never outgrows one unit a byte. F4 90 80 80 would give 0x110000 and is
            // refused.
            if (code < 0x10000 || code > 0x10FFFF)
                return -1;
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
            in += 4;
        } else {
            return -1; // a stray continuation byte, an overlong lead, or a cut sequence
        }
    }
    return out - start;
}

} // namespace

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    // Sized for the worst case, pure ASCII, and cut to the units written. Empty input gives an
    // empty string, not nullopt.
    QString text(bytes.size(), Qt::Uninitialized);
    const qsizetype units = utf8ToUtf16(bytes, reinterpret_cast<char16_t *>(text.data()));
    if (units < 0)
        return std::nullopt;
    text.truncate(units);
    return text;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    QString text(bytes.size(), Qt::Uninitialized);
    if (encoding == TextEncoding::Windows1251) {
        QChar *out = text.data();
        for (const char byte : bytes)
            *out++ = QChar(from1251(static_cast<unsigned char>(byte)));
        return text;
    }
    if (encoding == TextEncoding::Koi8R) {
        QChar *out = text.data();
        for (const char byte : bytes) {
            // The cast to unsigned matters: where char is signed, bytes from 0x80 up would be
            // negative and miss the table. Example: 0xC1 reads entry 65, U+0430.
            const auto code = static_cast<unsigned char>(byte);
            *out++ = QChar(code < 0x80 ? char16_t(code) : UpperKoi8R[code - 0x80]);
        }
        return text;
    }
    const qsizetype units = utf8ToUtf16(bytes, reinterpret_cast<char16_t *>(text.data()));
    // Invalid UTF-8 comes back as an empty string, just like empty input; decodeUtf8 is the one
    // that tells them apart.
    text.truncate(std::max<qsizetype>(units, 0));
    return text;
}

std::optional<DetectedEncoding> detectSpreadsheetEncoding(QByteArrayView bytes, QString *why)
{
    auto neither = [why](const QString &reason) -> std::optional<DetectedEncoding> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Little-endian UTF-32 also starts with FF FE, which is why the message names both.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return neither(QStringLiteral("the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    // The length is given because a view made from the bare literal would end at its first zero
    // byte and be empty, and every file starts with an empty view. This test precedes the search
    // for zero bytes so that the more exact reason is reported.
    if (bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return neither(QStringLiteral("the file is in UTF-32, neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    if (bytes.contains('\0'))
        return neither(QStringLiteral("the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));

    // The number is the length of the UTF-8 byte-order mark: 3 when the file starts with one, else
    // 0.
    return DetectedEncoding{TextEncoding::Utf8, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0};
}

std::optional<DetectedEncoding> windows1251Instead(QByteArrayView bytes, QString *why)
{
    // 0x98 is the only byte that Windows-1251 leaves undefined, so nothing else can rule it out;
    // text in another one-byte encoding without that byte is accepted too. On success why is left
    // as it was.
    const qsizetype undefined = bytes.indexOf('\x98');
    if (undefined >= 0) {
        if (why)
            *why = QStringLiteral("the file is neither UTF-8 nor Windows-1251 (the byte at offset %1 is "
                                  "0x98, which Windows-1251 lacks): save it as CSV in UTF-8").arg(undefined);
        return std::nullopt;
    }
    return DetectedEncoding{TextEncoding::Windows1251, 0};
}

} // namespace Content
