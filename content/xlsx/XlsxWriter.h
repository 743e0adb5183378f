#pragma once

#include "content/workbook/WorkbookWriter.h"

#include <memory>

class QIODevice;

namespace Content {

// Writes an Office Open XML workbook (.xlsx) of one sheet with the columns and rows of a CSV
// export: the header row bold and frozen, each column as wide as its text (within bounds),
// texts as inline strings in cells formatted as text (so that "1/2" stays "1/2", also when
// a host edits it), values, flags and keys as numbers (those past 2^53 as text). Characters
// XML cannot hold, and carriage returns, are written as the format escapes them ("_x000D_").
//
// As a sink it writes each row as it comes: the sheet is compressed on the way into a
// temporary file, and the archive is completed by finish(). Every call throws Error, the
// device's for a failed write.
class XlsxWriter : public WorkbookWriter
{
public:
    XlsxWriter(QIODevice &out, const QString &spillFolder);
    ~XlsxWriter() override;

    void finish() override;

    // Text as the format escapes it (ST_Xstring), then as XML.
    static void appendText(QByteArray &xml, QStringView text);

protected:
    void writeRow(const Row &row, bool header) override;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace Content
