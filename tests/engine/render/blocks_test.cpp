/*
 * Checks the decoding of 16-byte picture blocks, each covering 4 by 4 texels, into a Bitmap.
 * Blocks are packed by hand from end values and per-texel indices, then the decoded pixels are
 * compared with steps worked out in advance. Sizes that do not match the data must be refused.
 */
#include "engine/render/blocks.h"

#include <gmock/gmock.h>

namespace topsy {
namespace {

using namespace testing;

std::string Block(std::uint8_t alpha0, std::uint8_t alpha1, std::uint64_t alphaIndices, std::uint16_t colour0,
                  std::uint16_t colour1, std::uint32_t colourIndices) {
    std::string block;
    const auto append = [&](std::uint64_t value, int bytes) {
        // Lowest byte first, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) block.push_back(static_cast<char>(value >> (8 * i) & 0xff));
    };
    append(alpha0, 1);
    append(alpha1, 1);
    append(alphaIndices, 6);
    append(colour0, 2);
    append(colour1, 2);
    append(colourIndices, 4);
    return block;
}

/// Gives texel i the index i % count, three bits or two a texel.
std::uint64_t Indices(int bits, int count) {
    std::uint64_t indices = 0;
    // At three bits the 16 texels fill 48 bits, the six bytes that Block writes; at two bits they
    // fill 32.
    for (int texel = 0; texel < 16; ++texel) indices |= static_cast<std::uint64_t>(texel % count) << (bits * texel);
    return indices;
}

TEST(Blocks, SpellOutBothAlphaModesAndTheColoursBetweenTheEnds) {
    constexpr std::uint16_t kRed = 31 << 11;
    constexpr std::uint16_t kBlue = 31;
    // Eight steps where the first alpha is the larger; six and then 0 and 255 where it is not.
    const std::string blocks = Block(210, 70, Indices(3, 8), kRed, kBlue, Indices(2, 4)) +
                               Block(50, 250, Indices(3, 8), kRed, kBlue, static_cast<std::uint32_t>(Indices(2, 4)));
    const Bitmap bitmap = Blocks::Decode(blocks, {8, 4});

    // The third entry is (6 * 210 + 70) / 7 = 190; in the six-step list it is (4 * 50 + 250) / 5 =
    // 90.
    const std::vector<int> eight{210, 70, 190, 170, 150, 130, 110, 90};
    const std::vector<int> six{50, 250, 90, 130, 170, 210, 0, 255};
    for (int texel = 0; texel < 8; ++texel) {
        EXPECT_EQ(bitmap.At(texel % 4, texel / 4).a, eight[static_cast<std::size_t>(texel)]) << texel;
        // The second block lies to the right of the first, hence the 4 added to x.
        EXPECT_EQ(bitmap.At(4 + texel % 4, texel / 4).a, six[static_cast<std::size_t>(texel)]) << texel;
    }
    EXPECT_THAT(
        (std::array{bitmap.At(0, 0), bitmap.At(1, 0), bitmap.At(2, 0), bitmap.At(3, 0)}),
        ElementsAre(Pixel{255, 0, 0, 210}, Pixel{0, 0, 255, 70}, Pixel{170, 0, 85, 190}, Pixel{85, 0, 170, 170}));
}

TEST(Blocks, TakeOnlyAWholePictureOfWholeBlocks) {
    // Three levels of 2048, 1024 and 512 texels a side, at 16 bytes a block.
    EXPECT_EQ(Blocks::SizeOf({2048, 2048}, 3), (512 * 512 + 256 * 256 + 128 * 128) * 16u);
    const std::string one = Block(255, 255, 0, 0, 0, 0);
    EXPECT_THROW(Blocks::Decode(one, {4, 8}), std::invalid_argument);
    EXPECT_THROW(Blocks::Decode(one + "x", {4, 4}), std::invalid_argument);
    EXPECT_THROW(Blocks::Decode(one, {6, 6}), std::invalid_argument);
    EXPECT_EQ(Blocks::Decode(std::string(16, '\0'), {4, 4}).At(3, 3), (Pixel{0, 0, 0, 0}));
}

}  // namespace
}  // namespace topsy
