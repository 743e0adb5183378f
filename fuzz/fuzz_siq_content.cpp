// libFuzzer target: fuzzed bytes as the content.xml of a quiz package (see FuzzRuns::siqContent).
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::siqContent(data, size);
    return 0;
}
