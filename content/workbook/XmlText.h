#pragma once

#include <QByteArray>
#include <QStringView>

// Text into XML as UTF-8, the characters XML gives a meaning escaped.
namespace Content {

// & < > always, and in an attribute (inAttribute) the quote, and the tab, line feed and
// carriage return as character references, which attribute normalisation would turn into
// spaces. Characters XML 1.0 cannot hold at all are left to the caller (see xmlCannotHold).
void appendXmlEscaped(QByteArray &out, QStringView text, bool inAttribute);
// Whether c is a character an XML 1.0 document cannot hold, not even as a reference: a
// control character other than tab, line feed and carriage return, U+FFFE and U+FFFF, or
// half of a surrogate pair standing alone (at index i of text).
bool xmlCannotHold(QStringView text, qsizetype i);

} // namespace Content
