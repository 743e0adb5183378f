#pragma once

#include "content/core/Format.h"

// Excel 97-2003 workbooks in the table of formats: read by XlsReader (FreeXL).
namespace Content {

extern const SourceFormat xlsSource;

} // namespace Content
