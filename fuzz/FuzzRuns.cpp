#include "fuzz/FuzzRuns.h"

#include <array>

namespace FuzzRuns {

std::span<const Target> targets()
{
    static constexpr std::array<Target, 1> all{{
        {"database", &database},
    }};
    return all;
}

} // namespace FuzzRuns
