#pragma once

#include <cstdint>

namespace topsy {

/// How often this thread has used `new`. A program that calls this gets a counting `operator new` with it.
std::int64_t AllocationCount();

}  // namespace topsy
