#pragma once

#include "data/Error.h"

namespace Content {

// A source that holds no theme for the board (a question archive file of another game):
// skipped among many sources, refused when no source holds one. The message says why.
class NoTheme : public Error
{
public:
    using Error::Error;
};

} // namespace Content
