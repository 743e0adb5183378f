#pragma once

#include "content/core/Format.h"

// Access bases in the table of formats: the Jet format, read by JetReader, and the later ACE
// format, recognised to be refused with the reason.
namespace Content {

extern const SourceFormat jetSource;
extern const SourceFormat aceSource;

} // namespace Content
