/*
 * Reads PNG bytes into straight-alpha pixels, writes them back, and reworks a picture's pixels.
 * Decoding is a row of checks that must pass in order: signature, then the header's size, and only
 * then the pixels, so a huge claimed size is refused before memory is spent on it. Halved averages
 * colours as they stand, so a picture with transparency goes through Premultiply first, or hidden
 * colours would bleed into the visible ones.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/owned.h"

namespace topsy {
namespace {

// Both the channels and the bytes of a pixel, four. Copying from the decoder relies on Pixel being
// just r, g, b, a in that order.
constexpr int kChannels = sizeof(Pixel);

}  // namespace

// The pixel count reads the member `size`, which is set first because it is declared before
// `pixels`.
Bitmap::Bitmap(PixelSize pixelSize, Pixel fill)
    : size(pixelSize), pixels(static_cast<std::size_t>(size.width * size.height), fill) {}

std::optional<Bitmap> Bitmap::DecodePng(std::string_view bytes) {
    // The decoder knows other formats too, and downloaded bytes are not to reach those.
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.size() > std::numeric_limits<int>::max()) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    PixelSize size;
    // This reads only the header; the full decoding below sets the size again.
    if (!stbi_info_from_memory(data, length, &size.width, &size.height, nullptr)) return std::nullopt;
    if (size.width > kLargestSide || size.height > kLargestSide) return std::nullopt;
    const Owned<stbi_uc, stbi_image_free> decoded(
        stbi_load_from_memory(data, length, &size.width, &size.height, nullptr, kChannels));
    if (!decoded) return std::nullopt;

    Bitmap bitmap(size);
    std::memcpy(static_cast<void*>(bitmap.pixels.data()), decoded.get(), bitmap.pixels.size() * kChannels);
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    std::string bytes;
    const auto append = [](void* to, void* data, int count) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    };
    // Rows lie end to end without padding, so the stride is the width times the bytes of a pixel.
    stbi_write_png_to_func(append, &bytes, size.width, size.height, kChannels, pixels.data(), size.width * kChannels);
    return bytes;
}

void Bitmap::Premultiply() {
    for (Pixel& pixel : pixels) {
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        const auto scale = [a = pixel.a](int value) { return static_cast<std::uint8_t>((value * a + 127) / 255); };
        if (pixel.a < 255) pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
    }
}

void Bitmap::Unpremultiply() {
    for (Pixel& pixel : pixels) {
        // Low alphas lose detail for good: that 100 at alpha 128 comes back as 25564 / 128 = 199.
        // The cap holds colours brighter than their alpha, and alpha 0 is skipped because it would
        // divide by zero.
        const auto scale = [a = pixel.a](int value) {
            return static_cast<std::uint8_t>(std::min((value * 255 + a / 2) / a, 255));
        };
        if (pixel.a > 0 && pixel.a < 255) pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
    }
}

void Bitmap::FlipVertically() {
    // An odd height leaves the middle row where it is.
    for (int y = 0; y < size.height / 2; ++y) {
        std::swap_ranges(&At(0, y), &At(0, y) + size.width, &At(0, size.height - 1 - y));
    }
}

Bitmap Bitmap::Halved() const {
    // An odd side drops its last row or column, so 5 becomes 2, and a side of 1 becomes 0.
    Bitmap half({size.width / 2, size.height / 2});
    for (int y = 0; y < half.size.height; ++y) {
        for (int x = 0; x < half.size.width; ++x) {
            const auto mean = [&](std::uint8_t Pixel::*channel) {
                const int sum = At(2 * x, 2 * y).*channel + At(2 * x + 1, 2 * y).*channel +
                                At(2 * x, 2 * y + 1).*channel + At(2 * x + 1, 2 * y + 1).*channel;
                return static_cast<std::uint8_t>((sum + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

}  // namespace topsy
