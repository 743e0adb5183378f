#pragma once

#include "content/core/Content.h"

#include <QString>

class QIODevice;

namespace Content {

class Progress;

// The host's sheet of one theme's board as a PDF: the theme's name, then each category in
// board order with each of its values, the question and the answer, on numbered A4 pages.
// Long texts wrap and run on to the next page; a short question is never split.
class SheetWriter
{
public:
    // Writes the sheet of `board` (already cut to what the board shows) to out; returns the
    // number of pages. Throws Error when the PDF cannot be written.
    static int write(const Theme &board, QIODevice &out, Progress *progress = nullptr);
};

// Reads theme themeKey of the base at basePath and writes its sheet to the PDF file out,
// replacing out only when complete. Returns the number of pages; throws Error naming the file.
int writeSheet(const QString &basePath, const QString &out, qint64 themeKey, Progress *progress = nullptr);

} // namespace Content
