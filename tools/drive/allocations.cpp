#include "drive/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t count = 0;

}  // namespace

std::int64_t topsy::AllocationCount() {
    return count;
}

#ifdef __SANITIZE_ADDRESS__

// The sanitizer checks more with its own operator new, and calls this for every allocation.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    ++count;
}

#else

void* operator new(std::size_t bytes) {
    ++count;
    if (void* memory = std::malloc(bytes > 0 ? bytes : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
