#pragma once

#include <string>
#include <vector>

#include "bake/art/geometry.h"
#include "bake/art/outline.h"
#include "bake/files.h"
#include "bake/hash.h"
#include "bake/store.h"

namespace topsy::bake {

/// All that the atlas needs of a rendered sprite. The texels stay in the cache until a page wants them.
struct Sprite {
    std::string name;
    Hash cell = 0;  ///< The key of the blob that holds the cell as a PNG.
    Size size;      ///< Without the gutter.
    Area bounds;    ///< Relative to the pivot.
    Border border;
    double pixelsPerUnit = 0;
    int margin = 0;     ///< Transparent texels on each side.
    bool tile = false;  ///< Drawn over and over side by side.
    /// Round the ink and half the margin, in texels of the cell; empty where the rectangle does as well.
    std::vector<OutlineCorner> outline;
};

/// The sprites of a sheet, rendered only if the cache lacks them.
std::vector<Sprite> LoadSprites(const Source& sheet, Store& store);

}  // namespace topsy::bake
