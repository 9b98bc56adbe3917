#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "bake/art/image.h"

namespace topsy::bake {

/// A corner of an outline, in texels from the top left of a sprite's cell, y down.
using OutlineCorner = std::pair<double, double>;

/// A convex polygon of at most `mostCorners` round all that is within `reach` texels of a cell's ink, which the engine
/// draws in place of the rectangle round the ink and its reach so that fewer pixels are shaded. Empty where the polygon
/// would not save a tenth of that rectangle.
///
/// A sprite drawn over a `box` of the cell, which its ink need not fill, is cut down to its outline by the engine;
/// there the rectangle round the ink stands in for a polygon that would not save a tenth of it, if it saves a tenth of
/// the box.
std::vector<OutlineCorner> OutlineOf(const Image& cell, double reach, std::size_t mostCorners,
                                     std::optional<Rect> box = {});

}  // namespace topsy::bake
