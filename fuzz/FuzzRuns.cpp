#include "fuzz/FuzzRuns.h"

#include <array>

namespace FuzzRuns {

std::span<const Target> targets()
{
    static constexpr std::array<Target, 8> all{{
        {"database", &database},
        {"siq", &siq},
        {"siq_content", &siqContent},
        {"csv", &csv},
        {"jet", &jet},
        {"archive", &archive},
        {"xlsx", &xlsx},
        {"ods", &ods},
    }};
    return all;
}

} // namespace FuzzRuns
