#pragma once

#include "content/Content.h"

#include <QByteArray>

class QIODevice;

namespace Content {

// Writes content as a spreadsheet would read it: UTF-8 without a byte-order mark, CRLF line
// ends, a header row "theme,category,value,question,answer,enabled,theme key,category
// key,question key", then one row per question. Fields that hold a separator, a quote or a
// line break are quoted, with quotes doubled (RFC 4180). A question without a value has an
// empty value; enabled is 1 or 0; a key the content lacks is empty.
class CsvWriter
{
public:
    static QByteArray write(const Package &package);
    static void write(const Package &package, QIODevice &out);

    // One field, quoted when it needs to be.
    static QByteArray field(const QString &text);
};

} // namespace Content
