#pragma once

namespace topsy::bake {

inline constexpr int kPageSize = 2048;  ///< Texels each way.
/// The levels that a page is stored with: itself, then each half as large.
inline constexpr int kPageLevels = 3;
/// Sprites are drawn on multiples of this many texels each way.
inline constexpr int kAlignment = 4;
/// Cells start and end on multiples of this many texels, so that at every level each block of 4 x 4 texels holds one
/// cell alone.
inline constexpr int kCellAlignment = 4 << (kPageLevels - 1);
inline constexpr int kGutter = 4;  ///< Texels on each side of a sprite that belong to it alone, one at the last level.
inline constexpr int kMaxSpriteSize = kPageSize - 2 * kGutter;

constexpr int Aligned(int texels, int alignment = kAlignment) {
    return (texels + alignment - 1) / alignment * alignment;
}

/// In texels.
struct Size {
    int width = 0;
    int height = 0;
};

/// The room that a sprite of this size takes on a page.
constexpr Size CellSize(Size sprite) {
    return {Aligned(Aligned(sprite.width) + 2 * kGutter, kCellAlignment),
            Aligned(Aligned(sprite.height) + 2 * kGutter, kCellAlignment)};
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
