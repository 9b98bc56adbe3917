#pragma once

#include <memory>

namespace topsy::bake {

template <auto Release>
struct Releaser {
    void operator()(auto* object) const { Release(object); }
};

/// Sole owner of a C library's object, which it hands to `Release` at the end.
template <typename T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

}  // namespace topsy::bake
