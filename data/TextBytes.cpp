#include "data/TextBytes.h"

#include "data/Sqlite.h"

#include <vector>

namespace {

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (Unicode's table of well-formed byte
// sequences: no overlong forms, no surrogates, nothing past U+10FFFF), 0 when there is none.
int sequenceAt(QByteArrayView bytes, qsizetype at, char32_t *code)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes[at + i]); };
    const uchar lead = byte(0);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 0;
    char32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3F);
    *code = value;
    return length;
}

} // namespace

QByteArray TextBytes::toStore(const QString &text, QByteArrayView held)
{
    // Held bytes that are all UTF-8 read back from `text`'s own UTF-8: nothing to keep.
    bool wellFormed = true;
    for (qsizetype at = 0; at < held.size() && wellFormed;) {
        char32_t code = 0;
        const int length = uchar(held[at]) < 0x80 ? 1 : sequenceAt(held, at, &code);
        wellFormed = length > 0;
        at += length;
    }
    if (wellFormed)
        return text.toUtf8();

    // The held bytes read as the box read them, one U+FFFD for each byte of no well-formed
    // sequence, with the byte where each UTF-16 unit starts (-1 inside a surrogate pair).
    QString read;
    std::vector<qsizetype> startOf;
    read.reserve(held.size());
    startOf.reserve(size_t(held.size()) + 1);
    for (qsizetype at = 0; at < held.size();) {
        char32_t code = 0;
        const int length = sequenceAt(held, at, &code);
        if (length == 0) {
            read += QChar::ReplacementCharacter;
            startOf.push_back(at++);
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            read += QChar(QChar::highSurrogate(code));
            read += QChar(QChar::lowSurrogate(code));
            startOf.push_back(at);
            startOf.push_back(-1);
        } else {
            read += QChar(code);
            startOf.push_back(at);
        }
        at += length;
    }
    startOf.push_back(held.size());

    // What is the same at the start and at the end keeps its bytes; the rest is new.
    const qsizetype most = qMin(read.size(), text.size());
    qsizetype front = 0;
    while (front < most && read.at(front) == text.at(front))
        ++front;
    while (front > 0 && startOf[size_t(front)] < 0)
        --front;
    qsizetype back = 0;
    while (back < most - front && read.at(read.size() - 1 - back) == text.at(text.size() - 1 - back))
        ++back;
    while (back > 0 && startOf[size_t(read.size() - back)] < 0)
        --back;
    const qsizetype keptFront = startOf[size_t(front)];
    const qsizetype keptBack = startOf[size_t(read.size() - back)];
    QByteArray bytes = held.first(keptFront).toByteArray();
    bytes += text.mid(front, text.size() - back - front).toUtf8();
    bytes += held.sliced(keptBack);
    // Bytes kept on both sides of a removal could join into a character of their own.
    if (storedText(bytes.constData(), bytes.size()) != text)
        return text.toUtf8();
    return bytes;
}
