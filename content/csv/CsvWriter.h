#pragma once

#include "content/core/Format.h"

#include <QByteArray>
#include <vector>

class QIODevice;

namespace Content {

// Writes content as a spreadsheet would read it: UTF-8 with a byte-order mark, CRLF line
// ends, a header row "theme,category,value,question,answer,enabled,theme key,category
// key,question key", then one row per question. Fields that hold a separator, a quote or a
// line break are quoted, with quotes doubled (RFC 4180). A question without a value has an
// empty value; enabled is 1 or 0; a key the content lacks is empty.
//
// As a sink it writes each row as it is given, in pieces; every call throws Error with the
// device's reason when a write fails.
class CsvWriter : public FileSink
{
public:
    explicit CsvWriter(QIODevice &out);

    void beginSource(const SourceInfo &) override {}
    Ref addTheme(const Theme &theme) override;
    Ref addCategory(Ref theme, const Category &category) override;
    void addQuestion(Ref category, const Question &question) override;
    void endSource() override {}
    // Writes what is held; the file is then complete.
    void finish() override;

    static QByteArray write(const Package &package);
    static void write(const Package &package, QIODevice &out);

    // One field, quoted when it needs to be.
    static QByteArray field(const QString &text);
    // A text of the base as a field: NULL as an empty field, an empty text as "" (the reader
    // of a file with the key columns tells them apart so).
    static QByteArray textField(const QString &text, bool isNull);

private:
    void flush(bool always);

    QIODevice &m_out;
    QByteArray m_rows; // written when large enough
    std::vector<std::pair<QByteArray, QByteArray>> m_themeFields; // the name's field, the key's
    // "theme,category" and "theme key,category key" of each category
    std::vector<std::pair<QByteArray, QByteArray>> m_categoryFields;
};

} // namespace Content
