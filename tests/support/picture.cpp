/*
 * Reads test pictures in coordinates that start at the bottom left, while bitmap rows are stored
 * from the top. PixelAt does the flip, and InkBounds goes through it, so its result is bottom-up
 * too.
 */
#include "support/picture.h"

#include <fmt/core.h>

#include <algorithm>

namespace topsy {

Pixel PixelAt(const Bitmap& bitmap, Vector2 position) {
    // Checked before the casts, which would turn -0.5 into column 0.
    if (!Rect::Between({0, 0}, bitmap.size.ToVector()).Contains(position)) throw std::out_of_range("position");
    return bitmap.At(static_cast<int>(position.x), bitmap.size.height - 1 - static_cast<int>(position.y));
}

int CountPixels(const Bitmap& bitmap, const std::function<bool(Pixel)>& counts) {
    return static_cast<int>(std::ranges::count_if(bitmap.pixels, counts));
}

Rect InkBounds(const Bitmap& bitmap, Pixel background) {
    std::optional<Rect> ink;
    for (int y = 0; y < bitmap.size.height; ++y) {
        for (int x = 0; x < bitmap.size.width; ++x) {
            const Rect pixel = Rect::Between({x, y}, {x + 1, y + 1});
            // The first ink pixel is joined with itself, so the origin is not drawn into the
            // bounds. A picture without ink gives an empty Rect.
            if (PixelAt(bitmap, pixel.Min()) != background) ink = pixel.Union(ink.value_or(pixel));
        }
    }
    return ink.value_or(Rect());
}

void PrintTo(Pixel pixel, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace topsy
