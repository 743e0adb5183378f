// libFuzzer target: fuzzed bytes as a source of the content tool (see FuzzRuns::csv).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::csv(data, size);
    return 0;
}
