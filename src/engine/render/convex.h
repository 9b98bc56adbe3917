#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "engine/core/math.h"

namespace topsy {

struct Corner {
    Vector2 position{0};
    Vector2 uv{0};  ///< From (0, 0) at the picture's lower left to (1, 1) at its upper right.
    Color color;
};

/// A small convex polygon that can be cut up without touching the heap. It is made, cut and copied many times for each
/// shape that is drawn, so only the corners in use are ever written.
class Convex {
public:
    Convex() {}
    Convex(const Convex& other) : count_(other.count_) { std::memcpy(room_, other.room_, count_ * sizeof(Corner)); }
    Convex& operator=(const Convex& other) {
        count_ = other.count_;
        std::memmove(room_, other.room_, count_ * sizeof(Corner));
        return *this;
    }
    Convex(std::initializer_list<Corner> corners) {
        for (const Corner& corner : corners) Add(corner);
    }
    /// Corners beyond its room are left out.
    template <class Corners, class ToCorner>
    Convex(const Corners& from, ToCorner&& toCorner) {
        for (const auto& item : from) Add(toCorner(item));
    }

    bool IsEmpty() const { return count_ < 3; }
    std::span<Corner> Corners() { return {Data(), count_}; }
    std::span<const Corner> Corners() const { return {Data(), count_}; }

    /// Cuts along the line where `side(corner)`, a linear function, is 0. Keeps the positive part and returns the
    /// other.
    template <class Side>
    Convex CutOff(Side&& side) {
        Convex kept;
        Convex cut;
        bool anyNegative = false;
        const Corner* const corners = Data();
        for (std::size_t i = 0; i < count_; ++i) {
            const Corner& a = corners[i];
            const Corner& b = corners[(i + 1) % count_];
            const float sideA = side(a);
            const float sideB = side(b);
            anyNegative |= sideA < 0;
            if (sideA >= 0) kept.Add(a);
            if (sideA <= 0) cut.Add(a);
            if (sideA * sideB >= 0) continue;
            const Corner crossing = Crossing(a, b, sideA, sideB);
            kept.Add(crossing);
            cut.Add(crossing);
        }
        *this = kept;
        return anyNegative ? cut : Convex();
    }

    /// Keeps only the part where `side(corner)`, a linear function, is not negative.
    template <class Side>
    void Keep(Side&& side) {
        std::array<float, kRoom> sides;
        bool anyNegative = false;
        bool anyPositive = false;
        const Corner* const corners = Data();
        for (std::size_t i = 0; i < count_; ++i) {
            sides[i] = side(corners[i]);
            anyNegative |= sides[i] < 0;
            anyPositive |= sides[i] > 0;
        }
        if (!anyNegative) return;
        if (!anyPositive) {
            count_ = 0;
            return;
        }
        Convex kept;
        for (std::size_t i = 0; i < count_; ++i) {
            const std::size_t next = (i + 1) % count_;
            if (sides[i] >= 0) kept.Add(corners[i]);
            if (sides[i] * sides[next] < 0) kept.Add(Crossing(corners[i], corners[next], sides[i], sides[next]));
        }
        *this = kept;
    }

private:
    static Corner Between(const Corner& a, const Corner& b, float t) {
        return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
    }

    /// Where the edge from `a` to `b` crosses the line, for sides of opposite signs. Always found from the positive
    /// end, so that two polygons which share this edge get the very same point.
    static Corner Crossing(const Corner& a, const Corner& b, float sideA, float sideB) {
        return sideA > 0 ? Between(a, b, sideA / (sideA - sideB)) : Between(b, a, sideB / (sideB - sideA));
    }

    Corner* Data() { return std::launder(reinterpret_cast<Corner*>(room_)); }
    const Corner* Data() const { return std::launder(reinterpret_cast<const Corner*>(room_)); }

    void Add(const Corner& corner) {
        if (count_ < kRoom) std::construct_at(Data() + count_++, corner);
    }

    /// A quad gains at most one corner from each of the painter's cuts: eight to keep within its sprite's outline, four
    /// to clip and two to fill; a repeating picture has no outline, and four cuts to repeat.
    static constexpr std::size_t kRoom = 18;

    static_assert(std::is_trivially_copyable_v<Corner> && std::is_trivially_destructible_v<Corner>);

    alignas(Corner) std::byte room_[kRoom * sizeof(Corner)];
    std::size_t count_ = 0;
};

}  // namespace topsy
