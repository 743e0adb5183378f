#pragma once

#include "content/core/Format.h"

// Text files of the question archive in the table of formats, read by ArchiveReader.
namespace Content {

extern const SourceFormat archiveSource;

} // namespace Content
