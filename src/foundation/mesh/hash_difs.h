#pragma once

#include <bit>
#include <cstdint>
#include <memory>

#include "engine/animation/curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace topsy {

/// Notices a change among a group of settings by a hash of them all.
class HashDifs {
public:
    /// Mixes the values in their order; an empty pointer or reference adds nothing.
    template <class... Values>
    static std::uint32_t GetHash(const Values&... values) {
        std::uint32_t hash = 0;
        (Mix(hash, values), ...);
        return hash;
    }

    /// Stores the hash of the values; true when it differs from the one stored before.
    template <class... Values>
    bool Push(const Values&... values) {
        const std::uint32_t hash = GetHash(values...);
        const bool changed = hash != m_PrevHash;
        m_PrevHash = hash;
        return changed;
    }

    std::uint32_t m_PrevHash = 0;

private:
    static void Combine(std::uint32_t& hash, std::uint32_t value) {
        hash ^= value + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    }
    static std::uint32_t Bits(float value) { return value == 0 ? 0 : std::bit_cast<std::uint32_t>(value); }

    static void Mix(std::uint32_t& hash, bool value) { Combine(hash, value ? 1 : 2); }
    static void Mix(std::uint32_t& hash, int value) { Combine(hash, static_cast<std::uint32_t>(value)); }
    static void Mix(std::uint32_t& hash, float value) { Combine(hash, Bits(value)); }
    static void Mix(std::uint32_t& hash, Vector2 value) {
        Mix(hash, value.x);
        Mix(hash, value.y);
    }
    static void Mix(std::uint32_t& hash, Vector3 value) {
        Mix(hash, value.x);
        Mix(hash, value.y);
        Mix(hash, value.z);
    }
    static void Mix(std::uint32_t& hash, const Color& value) {
        Mix(hash, value.r);
        Mix(hash, value.g);
        Mix(hash, value.b);
        Mix(hash, value.a);
    }
    template <class T>
    static void Mix(std::uint32_t& hash, const std::shared_ptr<T>& value) {
        if (value) Combine(hash, static_cast<std::uint32_t>(std::bit_cast<std::uintptr_t>(value.get()) >> 4));
    }
    template <class T>
    static void Mix(std::uint32_t& hash, const Ref<T>& value) {
        if (value) Combine(hash, static_cast<std::uint32_t>(std::bit_cast<std::uintptr_t>(value.Get()) >> 4));
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    static void Mix(std::uint32_t& hash, Enum value) { Combine(hash, static_cast<std::uint32_t>(value)); }
};

}  // namespace topsy
