/*
 * Turns images into PNG bytes and back with stb, and finds, cuts out and pastes parts of them.
 * Texels lie row by row without gaps, so a decoded picture is copied in one go and rows move with
 * a single std::copy_n each.
 */
#include "bake/art/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/owned.h"

namespace topsy::bake {
namespace {

// Serves as both the bytes in a texel and the channels asked of stb, so Texel must stay one byte
// for each channel.
constexpr int kChannels = sizeof(Texel);
/// Flat colours compress well with no row filter, and trying all five on each row is most of the encoder's time.
constexpr int kNoPngFilter = 0;

}  // namespace

Image Image::FromPng(std::string_view png) {
    Size size;
    const Owned<stbi_uc, stbi_image_free> decoded(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                                        static_cast<int>(png.size()), &size.width,
                                                                        &size.height, nullptr, kChannels));
    if (!decoded) throw std::runtime_error("a cached picture is damaged: delete the output folder's .cache");
    Image image(size);
    std::copy_n(decoded.get(), image.texels_.size() * kChannels, reinterpret_cast<stbi_uc*>(image.texels_.data()));
    return image;
}

std::string Image::ToPng() const {
    static std::once_flag configured;
    // The setting is a global of stb, so it is written once, before the first encoding, and not by
    // several threads at a time.
    std::call_once(configured, [] { stbi_write_force_png_filter = kNoPngFilter; });

    std::string png;
    const auto append = [](void* target, void* bytes, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), count);
    };
    if (!stbi_write_png_to_func(append, &png, size_.width, size_.height, kChannels, texels_.data(), 0)) {
        throw std::bad_alloc();
    }
    return png;
}

Rect Image::InkBounds() const {
    // These starting values make an image without ink come out with a negative or zero width and
    // height, which IsEmpty reports as empty.
    int left = size_.width, top = size_.height, right = 0, bottom = 0;
    for (int y = 0; y < size_.height; ++y) {
        for (int x = 0; x < size_.width; ++x) {
            if (At(x, y).alpha == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return {left, top, right - left, bottom - top};
}

Image Image::Cropped(const Rect& rect) const {
    Image cropped({rect.width, rect.height});
    for (int y = 0; y < rect.height; ++y) std::copy_n(&At(rect.x, rect.y + y), rect.width, &cropped.At(0, y));
    return cropped;
}

// The source must fit wholly inside this image at (x, y), since rows are copied without clipping.
void Image::Paste(const Image& source, int x, int y) {
    for (int row = 0; row < source.size_.height; ++row) {
        std::copy_n(&source.At(0, row), source.size_.width, &At(x, y + row));
    }
}

}  // namespace topsy::bake
