#pragma once

#include <memory>

namespace topsy {

template <auto Free>
struct FreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};

/// Owns something of a C library, and hands it to `Free` in the end.
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace topsy
