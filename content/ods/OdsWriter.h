#pragma once

#include "content/workbook/WorkbookWriter.h"

#include <memory>

class QIODevice;

namespace Content {

// Writes an OpenDocument spreadsheet (.ods) of one sheet with the columns and rows of a CSV
// export: the header row bold and frozen, each column as wide as its text (within bounds),
// texts as string cells in a text format (so that "1/2" stays "1/2"), one paragraph a line,
// runs of spaces and tabs as the format writes them; a text that paragraphs cannot carry
// exactly (a carriage return) also carries itself whole in office:string-value. Values,
// flags and keys are numbers (those past 2^53 text). A text with a character that XML cannot
// hold at all is refused, naming its question.
//
// As a sink it writes each row as it comes: content.xml is compressed on the way into a
// temporary file, and the archive is completed by finish(). Every call throws Error, the
// device's for a failed write.
class OdsWriter : public WorkbookWriter
{
public:
    OdsWriter(QIODevice &out, const QString &spillFolder);
    ~OdsWriter() override;

    void finish() override;

protected:
    void writeRow(const Row &row, bool header) override;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace Content
