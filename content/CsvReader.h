#pragma once

#include "content/Content.h"

#include <QByteArrayView>
#include <QString>

// Reads a spreadsheet saved as CSV: a header row naming the columns theme, category,
// value, question, answer and (optionally) enabled, in English or Russian, in any order and
// case; one question a row. Themes and categories are made from their names in order of
// first appearance. Throws Error as "source:line: what" for the first bad line.
namespace Content {

class CsvReader
{
public:
    static Package readFile(const QString &path);
    static Package readBuffer(QByteArrayView bytes, const QString &sourceName);
};

} // namespace Content
