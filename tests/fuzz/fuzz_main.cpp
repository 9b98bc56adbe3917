#include "fuzz_run.h"

// The entry that the fuzzer calls with each input, the same for every target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    topsy::fuzz::FuzzRun::Get().Begin();
    topsy::fuzz::TestOne(topsy::fuzz::Bytes(data, size));
    return 0;
}
