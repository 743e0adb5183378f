#pragma once

#include "content/core/Format.h"

// A base of the game among the sources: recognised to be refused, with what to do instead.
namespace Content {

extern const SourceFormat gameBaseSource;

} // namespace Content
