#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"

namespace topsy {

/// Pixels for the graphics device, in one page or in several of the same size. Any number of sprites from the pages of
/// one texture are drawn in one call. The device fetches a page when it is first drawn, and lets go of it when the
/// texture ends.
struct Texture {
    static constexpr int kMostPages = 64;

    PixelSize size;
    int pages = 1;
    int levels = 1;                          ///< The full size, and then each half as large.
    std::function<Bitmap(int page)> pixels;  ///< Empty for a texture that cameras draw into.
    /// How `mapped` pages hold their levels.
    enum class Layout {
        Blocks,  ///< In the blocks of Blocks::Decode, with straight alpha.
        Texels,  ///< Texel by texel, four bytes each, premultiplied.
    };
    /// Instead of `pixels`: a page and each of its levels in turn, largest first, mapped from its file rather than
    /// read, so that no copy of several MiB comes and goes for each page and the device hands the bytes on as they are.
    std::function<MappedFile(int page)> mapped;
    Layout layout = Layout::Blocks;
    int version = 0;  ///< Raise it to have the pixels fetched again.
};

/// A named picture with a pivot. Materials use sprites as their textures too.
struct Sprite {
    static constexpr float kPixelsPerUnit = 100;

    /// A sprite of the baked sheets, "food/apple", or else the PNG resource of that name.
    static std::shared_ptr<Sprite> Load(const std::string& name);
    /// A sprite with a texture of its own and the pivot at its centre.
    static std::shared_ptr<Sprite> FromBitmap(Bitmap bitmap, std::string name = {});
    /// The textures of the baked sheets, each a book of pages.
    static std::vector<std::shared_ptr<const Texture>> BakedTextures();

    /// The area that it covers about its pivot, in world units.
    Rect Bounds() const { return Rect::Between(pixelBounds.Min() / pixelsPerUnit, pixelBounds.Max() / pixelsPerUnit); }

    std::string name;
    Rect pixelBounds;  ///< The same in the pixels of its sheet, which are also the units of the canvas.
    float pixelsPerUnit = kPixelsPerUnit;
    Vector2 borderMin{0};  ///< The left and bottom nine-slice borders, in sheet pixels.
    Vector2 borderMax{0};  ///< The right and top ones.

    std::shared_ptr<const Texture> texture;
    int page = 0;
    Rect uv{0, 1, 1, -1};  ///< Runs from the picture's lower left to its upper right.
    Vector2 margin{0};     ///< The clear rim that is drawn with it to keep its edge soft, as a fraction of its size.
    /// A convex polygon round the picture's ink and its rim, in the uv of the picture, counterclockwise: what a shape
    /// covers beyond it is clear and is not drawn, so that fewer pixels are shaded. Empty where the rectangle does as
    /// well.
    std::vector<Vector2> outline;
};

/// Mixed into the components whose colour tweens and clips can change.
struct Tinted {
    Color color;
};

/// Mixed into the components whose sprite clips can change.
struct Pictured {
    Asset<Sprite> sprite;
};

}  // namespace topsy
