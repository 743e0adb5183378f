#pragma once

// Question archive text files made by the tests: a text written here in UTF-8, saved as the
// archive and the copies passed around save it (KOI8-R, UTF-8 with or without a byte-order
// mark, Windows-1251; LF or CRLF). The encodings are made by the C library's iconv, not by
// the program's own tables.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <iconv.h>

namespace ArchiveFiles {

enum class Copy { Koi8R, Koi8RCrlf, Utf8, Utf8Bom, Utf8Crlf, Windows1251, Windows1251Crlf };

inline QList<Copy> everyCopy()
{
    return {Copy::Koi8R, Copy::Koi8RCrlf, Copy::Utf8, Copy::Utf8Bom, Copy::Utf8Crlf, Copy::Windows1251,
            Copy::Windows1251Crlf};
}

inline QString copyName(Copy copy)
{
    switch (copy) {
    case Copy::Koi8R: return QStringLiteral("KOI8-R");
    case Copy::Koi8RCrlf: return QStringLiteral("KOI8-R, CRLF");
    case Copy::Utf8: return QStringLiteral("UTF-8");
    case Copy::Utf8Bom: return QStringLiteral("UTF-8 with BOM");
    case Copy::Utf8Crlf: return QStringLiteral("UTF-8, CRLF");
    case Copy::Windows1251: return QStringLiteral("Windows-1251");
    case Copy::Windows1251Crlf: return QStringLiteral("Windows-1251, CRLF");
    }
    return {};
}

// The bytes in charset (an iconv name); empty when a character has no place in it.
inline QByteArray encodedAs(const QString &text, const char *charset)
{
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == iconv_t(-1))
        return {};
    QByteArray out(in.size() * 4 + 16, '\0');
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1))
        return {};
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// The text as bytes of the copy; empty when it holds a character the copy's encoding lacks.
inline QByteArray copyOf(const QString &text, Copy copy)
{
    const bool crlf = copy == Copy::Koi8RCrlf || copy == Copy::Utf8Crlf || copy == Copy::Windows1251Crlf;
    QString lines = text;
    if (crlf)
        lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    switch (copy) {
    case Copy::Koi8R:
    case Copy::Koi8RCrlf:
        return encodedAs(lines, "KOI8-R");
    case Copy::Windows1251:
    case Copy::Windows1251Crlf:
        return encodedAs(lines, "CP1251");
    case Copy::Utf8Bom:
        return "\xEF\xBB\xBF" + lines.toUtf8();
    case Copy::Utf8:
    case Copy::Utf8Crlf:
        return lines.toUtf8();
    }
    return {};
}

} // namespace ArchiveFiles
