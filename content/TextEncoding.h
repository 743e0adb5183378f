#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The encodings a spreadsheet writes a CSV file in on a Russian system: UTF-8 (with or
// without a byte-order mark) or Windows-1251, told apart by whether the bytes are valid
// UTF-8.
namespace Content {

enum class TextEncoding { Utf8, Windows1251 };

struct DecodedText
{
    QString text;
    TextEncoding encoding;
};

// Decodes bytes as UTF-8 when they are valid UTF-8 (a leading byte-order mark dropped),
// else as Windows-1251. Returns nothing, with the reason in *why, when they are neither:
// UTF-16 or UTF-32 (by their byte-order mark or zero bytes), or a byte Windows-1251 lacks.
std::optional<DecodedText> decodeSpreadsheetText(const QByteArray &bytes, QString *why);

QString fromWindows1251(const QByteArray &bytes);

} // namespace Content
