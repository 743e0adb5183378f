#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The encodings a spreadsheet writes a CSV file in on a Russian system: UTF-8 (with or
// without a byte-order mark) or Windows-1251, told apart by whether the bytes are valid
// UTF-8. The question archive's older text files are in KOI8-R besides.
namespace Content {

enum class TextEncoding { Utf8, Windows1251, Koi8R };

struct DetectedEncoding
{
    TextEncoding encoding;
    qsizetype bomLength; // bytes of a byte-order mark to skip
};

// What the bytes may be, before they are read: nothing, with the reason in *why, when they
// are neither UTF-8 nor Windows-1251 by their first bytes (a UTF-16 or UTF-32 byte-order
// mark) or zero bytes; else UTF-8 (after a UTF-8 byte-order mark, if any).
std::optional<DetectedEncoding> detectSpreadsheetEncoding(QByteArrayView bytes, QString *why);
// A place in text: its line and column (in characters), both from 1.
struct TextPlace
{
    qsizetype line = 0;
    qsizetype column = 0;
};

// For bytes that turned out not to be UTF-8 throughout: Windows-1251 when no line of them
// reads as UTF-8 text (more valid multi-byte sequences than bad bytes) and they carry no
// UTF-8 byte-order mark. Else nothing, with the reason in *why and in *where the place of
// the first byte that is not UTF-8: a file that is UTF-8 elsewhere is refused rather than
// read as Windows-1251 throughout. Nothing too, placed likewise, when the bytes hold a
// byte Windows-1251 lacks.
std::optional<DetectedEncoding> windows1251Instead(QByteArrayView bytes, QString *why, TextPlace *where);

// What bytes of whole lines, the first of them line firstLine, say of their encoding, as
// windows1251Instead weighs a file: a reader of a file in pieces weighs each piece.
struct EncodingEvidence
{
    std::optional<TextPlace> firstBad; // of the first byte that is not UTF-8
    unsigned char badByte = 0;
    qsizetype utf8Line = 0;            // the first line that reads as UTF-8 text; 0 for none
    std::optional<TextPlace> undefined1251; // of the first 0x98, which Windows-1251 lacks
};
EncodingEvidence encodingEvidence(QByteArrayView bytes, qsizetype firstLine);

// The reasons windows1251Instead gives: a bad byte in a file that line utf8Line (0: its
// byte-order mark) says is UTF-8; a byte neither encoding has; zero bytes.
QString mixedEncodingReason(unsigned char badByte, qsizetype utf8Line);
QString notWindows1251Reason();
QString zeroBytesReason();
// Whether bytes that hold zero bytes look like UTF-16 text without a byte-order mark.
bool looksLikeUtf16(QByteArrayView bytes);
// What bytes that are no text at all are not, in words about them (how many control
// characters, of which zero bytes, in how many bytes).
QString notTextReason(QByteArrayView bytes);

// Valid UTF-8 as text; nothing for bytes that are not.
std::optional<QString> decodeUtf8(QByteArrayView bytes);
// Bytes in the given encoding (valid UTF-8 when that is the encoding) as text.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);

} // namespace Content
