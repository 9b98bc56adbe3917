#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "engine/core/math.h"

namespace topsy {

struct Corner {
    Vector2 position{0};
    Vector2 uv{0};  ///< From (0, 0) at the picture's lower left to (1, 1) at its upper right.
    Color color;
};

/// A small convex polygon that can be cut up without touching the heap.
class Convex {
public:
    Convex() = default;
    Convex(std::initializer_list<Corner> corners) {
        for (const Corner& corner : corners) Add(corner);
    }
    /// Corners beyond its room are left out.
    template <class Corners, class ToCorner>
    Convex(const Corners& from, ToCorner&& toCorner) {
        for (const auto& item : from) Add(toCorner(item));
    }

    bool IsEmpty() const { return count_ < 3; }
    std::span<Corner> Corners() { return {corners_.data(), count_}; }
    std::span<const Corner> Corners() const { return {corners_.data(), count_}; }

    /// Cuts along the line where `side(corner)`, a linear function, is 0. Keeps the positive part and returns the
    /// other.
    template <class Side>
    Convex CutOff(Side&& side) {
        Convex kept;
        Convex cut;
        bool anyNegative = false;
        for (std::size_t i = 0; i < count_; ++i) {
            const Corner& a = corners_[i];
            const Corner& b = corners_[(i + 1) % count_];
            const float sideA = side(a);
            const float sideB = side(b);
            anyNegative |= sideA < 0;
            if (sideA >= 0) kept.Add(a);
            if (sideA <= 0) cut.Add(a);
            if (sideA * sideB >= 0) continue;
            // Always from the positive end, so that two polygons which share this edge get the very same point.
            const Corner crossing =
                sideA > 0 ? Between(a, b, sideA / (sideA - sideB)) : Between(b, a, sideB / (sideB - sideA));
            kept.Add(crossing);
            cut.Add(crossing);
        }
        *this = kept;
        return anyNegative ? cut : Convex();
    }

private:
    static Corner Between(const Corner& a, const Corner& b, float t) {
        return {Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)};
    }

    void Add(const Corner& corner) {
        if (count_ < corners_.size()) corners_[count_++] = corner;
    }

    /// A quad gains at most one corner from each of the painter's cuts: four to clip, four to repeat, two to fill.
    std::array<Corner, 14> corners_;
    std::size_t count_ = 0;
};

}  // namespace topsy
