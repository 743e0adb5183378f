// libFuzzer target: fuzzed bytes run through the target of FuzzRuns named by
// ZORVENGA_FUZZ_TARGET (one executable is built for each).
#include "fuzz/FuzzRuns.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzRuns::Target *const target = [] {
        const FuzzRuns::Target *found = FuzzRuns::target(ZORVENGA_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", ZORVENGA_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(data, size);
    return 0;
}
