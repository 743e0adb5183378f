#pragma once

#include "content/core/Format.h"

// OpenDocument spreadsheets in the table of formats: read by OdsReader, written by
// OdsWriter.
namespace Content {

extern const SourceFormat odsSource;
extern const ExportFormat odsExport;

} // namespace Content
