#pragma once

#include "content/core/ContentSink.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

// Reads a spreadsheet saved as CSV: a header row naming the columns theme, category,
// value, question, answer and (optionally) enabled, in English or Russian, in any order and
// case; one question a row. Themes and categories are made from their names in order of
// first appearance. Throws Error as "source:line: what" for the first bad line; a file
// without a question row is refused too.
//
// The file is read front to back once, each row going into the sink as it is read (a
// spreadsheet may come back to a category of an earlier row: see ContentSink).
namespace Content {

class Progress;

class CsvReader
{
public:
    static void readFile(const QString &path, ContentSink &sink, Progress *progress = nullptr);
    // From the device's current position; sourceName names it in messages.
    static void read(QIODevice &device, const QString &sourceName, ContentSink &sink, Progress *progress = nullptr);

    // The whole file as one package.
    static Package readFile(const QString &path);
    static Package readBuffer(QByteArrayView bytes, const QString &sourceName);
};

} // namespace Content
