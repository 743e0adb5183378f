#pragma once

#include <QString>

// HTML character references in plain text, as the question archive writes the characters
// its KOI8-R files cannot hold: named ones (`&nbsp;`, `&eacute;`), decimal (`&#1111;`) and
// hexadecimal (`&#x457;`) ones, each ended by ";".
namespace Content {

// The text with every reference it holds replaced by its character. A name HTML does not
// know, a number that is no character and an "&" that starts no reference are kept as
// written; numbers 128 to 159 are read as Windows-1252, as browsers read them.
QString decodeHtmlEntities(const QString &text);

} // namespace Content
