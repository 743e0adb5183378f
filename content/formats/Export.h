#pragma once

#include "content/core/Format.h"

#include <QList>
#include <QString>
#include <optional>

// Export's side of the table of formats: which format OUT's name asks for, and the export.
namespace Content {

class Progress;

// The format OUT's suffix asks for (".siq", ".csv", any case); null for anything else.
const ExportFormat *exportFormatOf(const QString &out);
// "OUT must end in .siq or .csv": what to say of a name no format takes, translated.
QString exportSuffixesHelp();
// The formats as export's help lists them, a line each: "- a CSV file (UTF-8) when OUT ends in .csv".
QString exportFormatsHelp();

// Reads the base at basePath (all themes, or the one whose key is themeKey) and writes it to
// out in the given format. The file is written beside out under another name and renamed
// into place only when complete: a failed export leaves out as it was. Each question is
// written as it is read, nothing of the base held. Returns the number of questions written;
// throws Error naming the file that failed. progress is told the share of the questions
// written.
// What an export read of the base (the writer may hold less: a CSV file holds no picture).
struct ExportCounts
{
    qsizetype themes = 0;
    qsizetype categories = 0;
    qsizetype questions = 0;
    qsizetype pictures = 0;
};

qsizetype exportBase(const QString &basePath, const QString &out, const ExportFormat &format,
                     std::optional<qint64> themeKey = std::nullopt, Progress *progress = nullptr,
                     ExportCounts *counts = nullptr);
// The same for the themes whose keys are given (every theme when none is), in the order of
// their keys: a round each in a package.
qsizetype exportThemes(const QString &basePath, const QString &out, const ExportFormat &format,
                       const QList<qint64> &themeKeys, Progress *progress = nullptr, ExportCounts *counts = nullptr);
// What an export wrote, in a sentence: "out.siq: wrote 2 themes, 5 categories and 25
// questions, with 3 pictures".
QString exportReport(const QString &out, const ExportFormat &format, const ExportCounts &counts);

} // namespace Content
