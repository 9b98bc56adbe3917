/*
 * Unpacks block-compressed pictures into plain pixels and tells how many bytes such blocks take.
 * Decode checks the length against SizeOf, then builds two small palettes for each block, eight
 * alphas and four colours, and lets every pixel pick one entry from each by its index bits.
 */
#include "engine/render/blocks.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace topsy::Blocks {
namespace {

constexpr int kSide = 4;
constexpr std::size_t kBlockBytes = 16;

// Starts at the last byte, which is the highest, so 34 12 in hex reads as 1234. The cast to
// unsigned keeps a byte above 127 from filling the upper bits with ones. At most 8 bytes fit.
std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

// The order of the two ends chooses the palette. With 255 and 0 there are six steps between, the
// first 6 * 255 / 7 = 218. With 100 and 200, or equal ends, there are four, here 120, 140, 160 and
// 180, and the last two places hold 0 and 255.
std::array<std::uint8_t, 8> Alphas(int first, int second) {
    std::array<std::uint8_t, 8> alphas{};
    alphas[0] = static_cast<std::uint8_t>(first);
    alphas[1] = static_cast<std::uint8_t>(second);
    if (first > second) {
        for (int i = 1; i < 7; ++i) alphas[i + 1] = static_cast<std::uint8_t>(((7 - i) * first + i * second) / 7);
    } else {
        for (int i = 1; i < 5; ++i) alphas[i + 1] = static_cast<std::uint8_t>(((5 - i) * first + i * second) / 5);
        alphas[6] = 0;
        alphas[7] = 255;
    }
    return alphas;
}

Pixel Widened(unsigned colour) {
    const auto widen = [](unsigned value, int bits) {
        // Repeats the top bits at the bottom so that the full range is reached: the 5-bit 31
        // becomes 248 + 7 = 255, where a bare shift would stop at 248.
        return static_cast<std::uint8_t>(value << (8 - bits) | value >> (2 * bits - 8));
    };
    return {widen(colour >> 11 & 31, 5), widen(colour >> 5 & 63, 6), widen(colour & 31, 5), 0};
}

/// Both colours and the two between them, a third of the way from each.
std::array<Pixel, 4> Colours(unsigned first, unsigned second) {
    const Pixel a = Widened(first);
    const Pixel b = Widened(second);
    const auto between = [](Pixel near, Pixel far) {
        const auto mix = [](int x, int y) { return static_cast<std::uint8_t>((2 * x + y) / 3); };
        return Pixel{mix(near.r, far.r), mix(near.g, far.g), mix(near.b, far.b), 0};
    };
    return {a, b, between(a, b), between(b, a)};
}

}  // namespace

std::size_t SizeOf(PixelSize size) {
    return static_cast<std::size_t>(size.width / kSide) * static_cast<std::size_t>(size.height / kSide) * kBlockBytes;
}

std::size_t SizeOf(PixelSize size, int levels) {
    std::size_t bytes = 0;
    // A side below 4 makes no block, so 8 x 8 with three levels takes 64 + 16 + 0 = 80 bytes.
    for (int level = 0; level < levels; ++level) bytes += SizeOf({size.width >> level, size.height >> level});
    return bytes;
}

Bitmap Decode(std::string_view blocks, PixelSize size) {
    if (size.width % kSide != 0 || size.height % kSide != 0 || blocks.size() != SizeOf(size)) {
        throw std::invalid_argument("the blocks do not make a picture of that size");
    }
    Bitmap bitmap(size);
    const int across = size.width / kSide;
    for (std::size_t start = 0; start < blocks.size(); start += kBlockBytes) {
        const std::string_view block = blocks.substr(start, kBlockBytes);
        const auto alphas = Alphas(static_cast<std::uint8_t>(block[0]), static_cast<std::uint8_t>(block[1]));
        const std::uint64_t alphaIndices = ReadLittleEndian(block.substr(2), 6);
        const auto colours = Colours(ReadLittleEndian(block.substr(8), 2), ReadLittleEndian(block.substr(10), 2));
        const auto colourIndices = ReadLittleEndian(block.substr(12), 4);

        // Blocks run left to right, then down: in a picture 8 wide, block 3 starts at x 4, y 4.
        const int index = static_cast<int>(start / kBlockBytes);
        const int left = index % across * kSide;
        const int top = index / across * kSide;
        for (int texel = 0; texel < kSide * kSide; ++texel) {
            // The first pixel has the lowest bits. Pixel 5, second in the second row, takes colour
            // bits 10 and 11 and alpha bits 15 to 17.
            Pixel pixel = colours[colourIndices >> (2 * texel) & 3];
            pixel.a = alphas[alphaIndices >> (3 * texel) & 7];
            bitmap.At(left + texel % kSide, top + texel / kSide) = pixel;
        }
    }
    return bitmap;
}

}  // namespace topsy::Blocks
