#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Tool {

// import --replace-theme: the content of sources (one theme; round picks a round of a quiz
// package, sheet a workbook's sheet) in the place of theme key of the base at path. Reports what it changed; throws
// Error naming the file.
int importInPlaceOf(const QString &path, const QStringList &sources, std::optional<int> round,
                    const std::optional<QString> &sheet, qint64 key);

} // namespace Tool
