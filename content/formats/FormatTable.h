#pragma once

#include "content/core/Format.h"

#include <span>

// The table of content formats: every kind of file import reads and export writes, each
// entry given by its folder under content/ (see Format.h). Import, export, their help and the
// fuzz targets walk it.
namespace Content {

// In the order they are asked whether they know a file: the first that does reads it, and
// the last knows anything (CSV).
std::span<const SourceFormat *const> sourceFormats();
std::span<const ExportFormat *const> exportFormats();

// The format whose id is id, null when none has it.
const SourceFormat *sourceFormatById(QStringView id);

} // namespace Content
