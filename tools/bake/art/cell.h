#pragma once

#include "bake/art/geometry.h"
#include "bake/art/image.h"
#include "bake/art/sheet.h"

namespace topsy::bake {

/// A sprite in its gutter, ready to be pasted on a page.
struct Cell {
    Image image;
    Size spriteSize;
    Area bounds;  ///< What the sprite shows, relative to the pivot.
};

/// Fails if the sprite is empty, too large for a page, or smaller than its borders.
Cell DrawCell(const Sheet& sheet, const Drawing& drawing);

}  // namespace topsy::bake
