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
// For bytes that turned out not to be UTF-8: Windows-1251, or nothing with the reason in
// *why when they hold a byte Windows-1251 lacks.
std::optional<DetectedEncoding> windows1251Instead(QByteArrayView bytes, QString *why);

// Valid UTF-8 as text; nothing for bytes that are not.
std::optional<QString> decodeUtf8(QByteArrayView bytes);
// Bytes in the given encoding (valid UTF-8 when that is the encoding) as text.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);

} // namespace Content
