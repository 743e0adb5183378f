#include "content/core/TextEncoding.h"

#include <array>
#include <cstring>
#include <QCoreApplication>

#include <algorithm>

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

// Every byte's character in a single-byte encoding, so that decoding is one look-up a byte.
template <typename Upper>
constexpr std::array<char16_t, 256> byteTable(Upper upper)
{
    std::array<char16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        table[byte] = upper(static_cast<unsigned char>(byte));
    return table;
}

constexpr std::array<char16_t, 256> Table1251 = byteTable([](unsigned char byte) -> char16_t {
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return Upper1251[byte - 0x80];
});
constexpr std::array<char16_t, 256> TableKoi8R = byteTable([](unsigned char byte) -> char16_t {
    return byte < 0x80 ? char16_t(byte) : UpperKoi8R[byte - 0x80];
});

void decodeSingleByte(QByteArrayView bytes, const std::array<char16_t, 256> &table, char16_t *out)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table[in[i]];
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
            const unsigned char lead = *in;
            if (lead < 0x80) {
                *out++ = lead;
                ++in;
            } else if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && continuation(in[1])) {
                *out++ = char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F));
                in += 2;
            } else {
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
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))
                return -1;
            *out++ = char16_t(code);
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (end - in < 4 || !continuation(in[1]) || !continuation(in[2]) || !continuation(in[3]))
                return -1;
            const char32_t code = ((lead & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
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
    if (encoding != TextEncoding::Utf8) {
        decodeSingleByte(bytes, encoding == TextEncoding::Koi8R ? TableKoi8R : Table1251,
                         reinterpret_cast<char16_t *>(text.data()));
        return text;
    }
    const qsizetype units = utf8ToUtf16(bytes, reinterpret_cast<char16_t *>(text.data()));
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
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return neither(QCoreApplication::translate("zorvenga", "the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    if (bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return neither(QCoreApplication::translate("zorvenga", "the file is in UTF-32, neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    if (bytes.contains('\0'))
        return neither(looksLikeUtf16(bytes) ? zeroBytesReason() : notTextReason(bytes));

    return DetectedEncoding{TextEncoding::Utf8, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0};
}

namespace {

// The length of the valid UTF-8 sequence of two to four bytes at in, or 0 when the byte
// there starts none (the same rules as utf8ToUtf16).
int multiByteSequence(const unsigned char *in, const unsigned char *end)
{
    auto continuation = [&](qsizetype i) { return end - in > i && (in[i] & 0xC0) == 0x80; };
    const unsigned char lead = *in;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        const char32_t code = ((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
        return code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        const char32_t code = ((lead & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
        return code < 0x10000 || code > 0x10FFFF ? 0 : 4;
    }
    return 0;
}

// Line breaks as the CSV parser counts them: LF, CRLF (at its LF) or a lone CR.
bool endsLine(const unsigned char *at, const unsigned char *end)
{
    return *at == '\n' || (*at == '\r' && (at + 1 == end || at[1] != '\n'));
}

QString hexByte(unsigned char byte)
{
    return QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

EncodingEvidence encodingEvidence(QByteArrayView bytes, qsizetype firstLine)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = begin + bytes.size();
    EncodingEvidence evidence;

    // One pass in characters as UTF-8 reads them: the first bad byte, and the first line
    // that reads as UTF-8 text. Windows-1251 text forms a valid sequence only by chance (a
    // capital letter before "Ё" or a quotation mark), never more of them than bad bytes.
    TextPlace place{firstLine, 1};
    qsizetype sequences = 0;
    qsizetype bad = 0;
    for (const unsigned char *at = begin; at < end;) {
        if (*at < 0x80) {
            if (endsLine(at, end)) {
                if (!evidence.utf8Line && sequences > bad)
                    evidence.utf8Line = place.line;
                sequences = bad = 0;
                ++place.line;
                place.column = 0;
            }
            ++at;
        } else if (const int length = multiByteSequence(at, end)) {
            ++sequences;
            at += length;
        } else {
            if (!evidence.firstBad) {
                evidence.firstBad = place;
                evidence.badByte = *at;
            }
            ++bad;
            ++at;
        }
        ++place.column;
    }
    if (!evidence.utf8Line && sequences > bad)
        evidence.utf8Line = place.line;

    // Windows-1251 leaves 0x98 unassigned; in this encoding every byte is a character.
    if (const void *found = std::memchr(begin, 0x98, size_t(bytes.size()))) {
        const auto *undefined = static_cast<const unsigned char *>(found);
        TextPlace at{firstLine, 1};
        for (const unsigned char *p = begin; p < undefined; ++p) {
            ++at.column;
            if (endsLine(p, end)) {
                ++at.line;
                at.column = 1;
            }
        }
        evidence.undefined1251 = at;
    }
    return evidence;
}

QString mixedEncodingReason(unsigned char badByte, qsizetype utf8Line)
{
    const QString evidence = utf8Line == 0 ? QCoreApplication::translate("zorvenga", "which the file's byte-order mark says it is")
                                           : QCoreApplication::translate("zorvenga", "yet line %1 reads as UTF-8").arg(utf8Line);
    return QCoreApplication::translate("zorvenga", "the byte %1 is not UTF-8, %2: correct the byte, or save the whole file again as CSV in UTF-8")
        .arg(hexByte(badByte), evidence);
}

QString notWindows1251Reason()
{
    return QCoreApplication::translate("zorvenga", "the file is neither UTF-8 nor Windows-1251 (the byte 0x98 here is in neither): save it as "
                          "CSV in UTF-8");
}

bool looksLikeUtf16(QByteArrayView bytes)
{
    // Text of UTF-16 without a mark holds a zero byte in every other place for most of its
    // characters, and almost none in the places between.
    const qsizetype size = std::min<qsizetype>(bytes.size(), 4096);
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < size; ++i)
        zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
    const qsizetype half = std::max<qsizetype>(size / 2, 1);
    const qsizetype many = std::max(zeros[0], zeros[1]);
    const qsizetype few = std::min(zeros[0], zeros[1]);
    return many * 10 >= half * 3 && few * 20 <= half;
}

QString notTextReason(QByteArrayView bytes)
{
    const qsizetype size = std::min<qsizetype>(bytes.size(), 65536);
    qsizetype control = 0;
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        zeros += byte == 0 ? 1 : 0;
        control += byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' ? 1 : 0;
    }
    return QCoreApplication::translate("zorvenga", "the file is not text: %1 of its first %2 bytes are control characters (%3 "
                                                   "of them zero bytes), as in a picture, an archive or a program; it is no quiz "
                                                   "package, no Access base, no question archive file and no CSV file")
        .arg(control).arg(size).arg(zeros);
}

QString zeroBytesReason()
{
    return QCoreApplication::translate("zorvenga", "the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8");
}

std::optional<DetectedEncoding> windows1251Instead(QByteArrayView bytes, QString *why, TextPlace *where)
{
    auto refuse = [&](TextPlace place, const QString &reason) -> std::optional<DetectedEncoding> {
        if (why)
            *why = reason;
        if (where)
            *where = place;
        return std::nullopt;
    };
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    const EncodingEvidence evidence = encodingEvidence(bytes, 1);
    if (evidence.firstBad && (evidence.utf8Line || byteOrderMark))
        return refuse(*evidence.firstBad, mixedEncodingReason(evidence.badByte, byteOrderMark ? 0 : evidence.utf8Line));
    if (evidence.undefined1251)
        return refuse(*evidence.undefined1251, notWindows1251Reason());
    return DetectedEncoding{TextEncoding::Windows1251, 0};
}

} // namespace Content
