// libFuzzer target: fuzzed bytes as a source of the content tool (see FuzzRuns::jet).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::jet(data, size);
    return 0;
}
