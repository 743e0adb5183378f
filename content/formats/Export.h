#pragma once

#include <QString>
#include <optional>

namespace Content {

class Progress;

enum class ExportKind { Package, Csv, Xlsx, Ods };

// The kind of file an export writes, by OUT's extension (".siq", ".csv", ".xlsx" or ".ods", any case);
// none for anything else.
std::optional<ExportKind> exportKindOf(const QString &out);

// Reads the base at basePath (all themes, or the one whose key is themeKey) and writes it to
// out as the given kind. The file is written beside out under another name and renamed into
// place only when complete: a failed export leaves out as it was. Each question is written as
// it is read, nothing of the base held. Returns the number of questions written; throws
// Error naming the file that failed. progress is told the share of the questions written.
qsizetype exportBase(const QString &basePath, const QString &out, ExportKind kind,
                     std::optional<qint64> themeKey = std::nullopt, Progress *progress = nullptr);

} // namespace Content
