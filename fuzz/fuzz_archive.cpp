// libFuzzer target: fuzzed bytes as a question archive text file (see FuzzRuns::archive).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::archive(data, size);
    return 0;
}
