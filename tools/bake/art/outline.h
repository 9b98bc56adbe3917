#pragma once

#include <utility>
#include <vector>

#include "bake/art/image.h"

namespace topsy::bake {

/// A corner of an outline, in texels from the top left of a sprite's cell, y down.
using OutlineCorner = std::pair<double, double>;

/// A convex polygon of at most `mostCorners` round all that is within `reach` texels of a cell's ink, which the engine
/// draws in place of the rectangle round the ink and its reach so that fewer pixels are shaded. Empty where the polygon
/// would not save a tenth of that rectangle.
std::vector<OutlineCorner> OutlineOf(const Image& cell, double reach, std::size_t mostCorners);

}  // namespace topsy::bake
