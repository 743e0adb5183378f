#include "content/TextEncoding.h"

#include <QStringDecoder>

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

char16_t from1251(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return Upper1251[byte - 0x80];
}

} // namespace

QString fromWindows1251(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(from1251(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<DecodedText> decodeSpreadsheetText(const QByteArray &bytes, QString *why)
{
    auto neither = [why](const QString &reason) -> std::optional<DecodedText> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return neither(QStringLiteral("the file is in UTF-16 (or UTF-32), neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)))
        return neither(QStringLiteral("the file is in UTF-32, neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));
    if (bytes.contains('\0'))
        return neither(QStringLiteral("the file holds zero bytes, as UTF-16 does: it is neither UTF-8 nor Windows-1251: save it as CSV in UTF-8"));

    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return DecodedText{std::move(text), TextEncoding::Utf8};

    const qsizetype undefined = bytes.indexOf('\x98');
    if (undefined >= 0)
        return neither(QStringLiteral("the file is neither UTF-8 nor Windows-1251 (byte %1 is 0x98, which "
                                      "Windows-1251 lacks): save it as CSV in UTF-8").arg(undefined));
    return DecodedText{fromWindows1251(bytes), TextEncoding::Windows1251};
}

} // namespace Content
