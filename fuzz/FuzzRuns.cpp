#include "fuzz/FuzzRuns.h"

#include <array>

namespace FuzzRuns {

std::span<const Target> targets()
{
    static constexpr std::array<Target, 5> all{{
        {"database", &database},
        {"siq", &siq},
        {"siq_content", &siqContent},
        {"csv", &csv},
        {"jet", &jet},
    }};
    return all;
}

} // namespace FuzzRuns
