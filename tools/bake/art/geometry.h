#pragma once

namespace topsy::bake {

inline constexpr int kPageSize = 2048;  ///< Texels each way.
/// Cells start and end on multiples of this many texels, so that they stay apart at half and quarter size.
inline constexpr int kAlignment = 4;
inline constexpr int kGutter = 4;  ///< Texels on each side of a sprite that belong to it alone.
inline constexpr int kMaxSpriteSize = kPageSize - 2 * kGutter;

constexpr int Aligned(int texels) {
    return (texels + kAlignment - 1) / kAlignment * kAlignment;
}

/// In texels.
struct Size {
    int width = 0;
    int height = 0;
};

/// The room that a sprite of this size takes on a page.
constexpr Size CellSize(Size sprite) {
    return {Aligned(sprite.width) + 2 * kGutter, Aligned(sprite.height) + 2 * kGutter};
}

/// A rectangle with y pointing down.
template <typename T>
struct BasicRect {
    T x{};
    T y{};
    T width{};
    T height{};

    T Right() const { return x + width; }
    T Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    BasicRect Grown(T margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }

    bool Contains(const BasicRect& other) const {
        return x <= other.x && y <= other.y && other.Right() <= Right() && other.Bottom() <= Bottom();
    }
    bool Overlaps(const BasicRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
};

using Rect = BasicRect<int>;     ///< In texels.
using Area = BasicRect<double>;  ///< In sheet pixels.

/// In sheet pixels.
struct Point {
    double x = 0;
    double y = 0;
};

/// Nine-slice borders, in sheet pixels.
struct Border {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

}  // namespace topsy::bake
