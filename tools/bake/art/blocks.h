#pragma once

#include <span>
#include <string>

#include "bake/art/geometry.h"
#include "bake/art/image.h"

namespace topsy::bake {

/// Stores a page and its smaller levels, largest first, in the blocks that graphics devices read as they are: 4 x 4
/// texels in 16 bytes, two alphas with eight steps between them and two 5:6:5 colours with four. Alpha stays straight,
/// as premultiplied colours would have four steps where their alpha has eight; transparent texels next to ink take its
/// colour, so that filtering shows no dark rim. The sides, and the `cells` whose texels go together, must lie on
/// multiples of kCellAlignment.
std::string CompressPage(const Image& page, std::span<const Rect> cells);

/// Stores a page and its smaller levels, largest first, texel by texel: red, green, blue and alpha, premultiplied, a
/// byte each, as a driver takes them. The sides must be multiples of 1 << (kPageLevels - 1).
std::string PlainPage(const Image& page);

}  // namespace topsy::bake
