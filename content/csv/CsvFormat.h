#pragma once

#include "content/core/Format.h"

// CSV files in the table of formats: read by CsvReader, written by CsvWriter.
namespace Content {

extern const SourceFormat csvSource;
extern const ExportFormat csvExport;

} // namespace Content
