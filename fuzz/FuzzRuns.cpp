/*
 * Builds the list of fuzz targets on first use and looks targets up in it by exact, case-sensitive
 * name.
 */
#include "fuzz/FuzzRuns.h"

#include "content/formats/FormatTable.h"

#include <cstring>
#include <vector>

namespace FuzzRuns {

std::span<const Target> targets()
{
    // Static because the span returned here and the pointers handed out by target() refer into
    // this vector.
    static const std::vector<Target> all = [] {
        std::vector<Target> targets{{"database", &database}, {"siq_content", &siqContent}};
        // One a source format of the table, by its id.
        for (const Content::SourceFormat *format : Content::sourceFormats())
            if (format->readHere)
                targets.push_back({format->id, [format](const uint8_t *data, size_t size) {
                                       source(*format, data, size);
                                   }});
        return targets;
    }();
    return all;
}

const Target *target(const char *name)
{
    // The first match wins, so a format whose id was "database" would stay hidden behind the fixed
    // target.
    for (const Target &candidate : targets())
        if (std::strcmp(candidate.name, name) == 0)
            return &candidate;
    return nullptr;
}

} // namespace FuzzRuns
