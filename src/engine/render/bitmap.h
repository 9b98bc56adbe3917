#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace topsy {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, top row first. Its alpha is straight unless said otherwise.
struct Bitmap {
    /// The widest and highest picture that is accepted from outside.
    static constexpr int kLargestSide = 4096;

    Bitmap() = default;
    explicit Bitmap(PixelSize pixelSize, Pixel fill = {});

    /// Nothing when the bytes are no PNG, are damaged, or claim a side longer than kLargestSide.
    static std::optional<Bitmap> DecodePng(std::string_view bytes);
    std::string EncodePng() const;

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y * size.width + x)]; }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size.width + x)]; }

    void Premultiply();
    void Unpremultiply();
    void FlipVertically();
    /// Half as wide and high, of a premultiplied picture.
    Bitmap Halved() const;

    PixelSize size;
    std::vector<Pixel> pixels;
};

}  // namespace topsy
