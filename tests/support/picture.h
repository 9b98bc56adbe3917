#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

#include "engine/render/bitmap.h"

namespace topsy {

inline constexpr Pixel kBlack{0, 0, 0, 255};
inline constexpr Pixel kWhite{255, 255, 255, 255};
inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};

/// The pixel at a position from the bottom left, as touches are given.
Pixel PixelAt(const Bitmap& bitmap, Vector2 position);
int CountPixels(const Bitmap& bitmap, const std::function<bool(Pixel)>& counts);
/// The smallest rectangle, from the bottom left, round the pixels that are not `background`.
Rect InkBounds(const Bitmap& bitmap, Pixel background = kBlack);

void PrintTo(Pixel pixel, std::ostream* out);

/// Allows for the rounding of 8-bit blending.
MATCHER_P(Looks, expected, "") {
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                     std::abs(arg.a - expected.a)}) <= 2;
}

}  // namespace topsy
