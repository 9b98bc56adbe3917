#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

/// The corners of an outline. Nearly every outline is one point or four, and those are kept within the shape, so that
/// testing a shape reads nothing that lies elsewhere; a longer one is kept on the heap, whose room it keeps when it is
/// traced anew.
class Corners {
public:
    Corners() = default;
    Corners(std::initializer_list<Vector2> corners) { Assign(corners.begin(), corners.end()); }
    Corners(const std::vector<Vector2>& corners) { Assign(corners.data(), corners.data() + corners.size()); }
    Corners(const Corners& other) { Assign(other.begin(), other.end()); }
    Corners& operator=(const Corners& other) {
        if (this != &other) Assign(other.begin(), other.end());
        return *this;
    }
    Corners& operator=(std::initializer_list<Vector2> corners) {
        Assign(corners.begin(), corners.end());
        return *this;
    }

    void push_back(Vector2 corner) {
        if (size_ < kInPlace) {
            inPlace_[size_++] = corner;
            return;
        }
        if (size_ == kInPlace) spilled_.assign(inPlace_.begin(), inPlace_.end());
        spilled_.push_back(corner);
        ++size_;
    }
    void clear() {
        size_ = 0;
        spilled_.clear();
    }

    const Vector2* begin() const { return size_ > kInPlace ? spilled_.data() : inPlace_.data(); }
    const Vector2* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Vector2& operator[](std::size_t index) const { return begin()[index]; }
    const Vector2& front() const { return *begin(); }
    const Vector2& back() const { return end()[-1]; }

private:
    static constexpr std::size_t kInPlace = 4;

    void Assign(const Vector2* first, const Vector2* last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }

    std::array<Vector2, kInPlace> inPlace_{};
    std::uint32_t size_ = 0;
    std::vector<Vector2> spilled_;
};

/// The area of a collider in the world: a closed outline of any form, or one point with a radius. An outline may have
/// collapsed to a line, as a door's does when it is seen edge-on.
struct Shape {
    /// A ray that passes an edge this closely hits it.
    static constexpr float kGraze = 0.001f;

    Corners outline;
    float radius = 0;
    Rect bounds;
    /// The outline is its bounds: a rectangle square to the axes, without a radius.
    bool boxed = false;

    /// Sets `bounds` and `boxed` from the outline and the radius.
    void UpdateBounds();
    /// False for a shape that is empty, or whose numbers have run away. Such a shape meets nothing.
    bool IsUsable() const;

    bool Contains(Vector2 point) const;
    bool Overlaps(const Shape& other) const;
    /// How far a ray runs until it meets the shape; 0 when it starts inside. `direction` has length 1.
    std::optional<float> Cast(Vector2 origin, Vector2 direction) const;
};

}  // namespace topsy
