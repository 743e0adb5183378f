// libFuzzer target: fuzzed bytes as an .xlsx workbook (see FuzzRuns::xlsx).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::xlsx(data, size);
    return 0;
}
