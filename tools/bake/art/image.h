#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bake/art/geometry.h"

namespace topsy::bake {

/// A colour with straight alpha.
struct Texel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Texel&) const = default;
};

/// A picture whose rows run from the top. It starts out transparent.
class Image {
public:
    explicit Image(Size size) : size_(size), texels_(static_cast<std::size_t>(size.width) * size.height) {}

    static Image FromPng(std::string_view png);
    std::string ToPng() const;

    Size GetSize() const { return size_; }
    Texel& At(int x, int y) { return texels_[y * size_.width + x]; }
    const Texel& At(int x, int y) const { return texels_[y * size_.width + x]; }

    /// The smallest rectangle round the texels that are not transparent; empty if there are none.
    Rect InkBounds() const;
    Image Cropped(const Rect& rect) const;
    /// Overwrites the texels from (x, y) on. `source` must fit.
    void Paste(const Image& source, int x, int y);

private:
    Size size_;
    std::vector<Texel> texels_;
};

}  // namespace topsy::bake
