#pragma once

#include "content/core/Format.h"

// Quiz packages in the table of formats: read by SiqReader, written by SiqWriter.
namespace Content {

extern const SourceFormat siqSource;
extern const ExportFormat siqExport;

} // namespace Content
