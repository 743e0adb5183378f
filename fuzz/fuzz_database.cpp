// libFuzzer target: fuzzed bytes as the game's database file.
#include "fuzz/FuzzRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuns::database(data, size);
    return 0;
}
