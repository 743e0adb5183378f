#pragma once

#include "content/core/Format.h"

// Office Open XML workbooks in the table of formats: read by XlsxReader, written by
// XlsxWriter.
namespace Content {

extern const SourceFormat xlsxSource;
extern const ExportFormat xlsxExport;

} // namespace Content
