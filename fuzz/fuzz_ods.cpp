// libFuzzer target: fuzzed bytes as an .ods spreadsheet (see FuzzRuns::ods).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::ods(data, size);
    return 0;
}
