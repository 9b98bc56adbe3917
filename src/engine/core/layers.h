#pragma once

#include <cstdint>

namespace topsy {

inline constexpr int kLayerCount = 32;

/// A set of object layers, one bit each.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    static constexpr LayerMask All() { return {~0u}; }
    /// What rays see unless told otherwise: all but layer 2, the home of zones that must not swallow touches.
    static constexpr LayerMask Default() { return {~Of(2).bits}; }

    constexpr bool Has(int layer) const { return (bits & Of(layer).bits) != 0; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace topsy
