#include "bake/art/blocks.h"

#include <gmock/gmock.h>

#include "engine/render/blocks.h"

namespace topsy::bake {
namespace {

constexpr int kSide = 64;

struct Levels {
    std::vector<Bitmap> levels;

    explicit Levels(const std::string& blocks) {
        std::size_t offset = 0;
        for (int level = 0; level < kPageLevels; ++level) {
            const PixelSize size{kSide >> level, kSide >> level};
            levels.push_back(Blocks::Decode(std::string_view(blocks).substr(offset, Blocks::SizeOf(size)), size));
            offset += Blocks::SizeOf(size);
        }
    }
};

int Difference(Pixel pixel, Texel texel) {
    return std::max({std::abs(pixel.r - texel.red), std::abs(pixel.g - texel.green), std::abs(pixel.b - texel.blue),
                     std::abs(pixel.a - texel.alpha)});
}

// Two cells side by side: on the left a green field that fades out towards its right edge over a clear column, on the
// right red ink from its very first column, with a sky-blue disc on it whose edge blends the two.
class PageBlocks : public testing::Test {
protected:
    static constexpr Texel kGreen{40, 200, 90, 255};
    static constexpr Texel kRed{230, 30, 20, 255};
    static constexpr Texel kSky{120, 190, 240, 255};
    static constexpr Rect kLeft{0, 0, 32, 64};
    static constexpr Rect kRight{32, 0, 32, 64};

    PageBlocks() {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < 31; ++x) page_.At(x, y) = {kGreen.red, kGreen.green, kGreen.blue, Fade(x)};
            for (int x = 32; x < kSide; ++x) {
                const float inside = std::clamp(8.5f - std::hypot(x - 48.0f, y - 32.0f), 0.0f, 1.0f);
                const auto mix = [&](std::uint8_t red, std::uint8_t sky) {
                    return static_cast<std::uint8_t>(std::lround(red + (sky - red) * inside));
                };
                page_.At(x, y) = {mix(kRed.red, kSky.red), mix(kRed.green, kSky.green), mix(kRed.blue, kSky.blue), 255};
            }
        }
    }

    static std::uint8_t Fade(int x) { return x < 24 ? 255 : static_cast<std::uint8_t>(255 - (x - 23) * 31); }

    Image page_{{kSide, kSide}};
    const std::array<Rect, 2> cells_{kLeft, kRight};
};

TEST_F(PageBlocks, KeepEveryLevelCloseToTheInk) {
    const std::string blocks = CompressPage(page_, cells_);
    ASSERT_EQ(blocks.size(), Blocks::SizeOf({kSide, kSide}, kPageLevels));
    const Levels decoded(blocks);
    const Bitmap& full = decoded.levels[0];

    int worst = 0;
    double total = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (page_.At(x, y).alpha == 0) continue;
            worst = std::max(worst, Difference(full.At(x, y), page_.At(x, y)));
            total += Difference(full.At(x, y), page_.At(x, y));
        }
    }
    EXPECT_LE(total / (kSide * kSide), 1.5);
    // On the disc's edge a block has many shades between red and sky, and four steps for them.
    EXPECT_LE(worst, 36);
    // Flat ink comes out as it went in, to within a step of its channels; clear and solid alpha exactly.
    EXPECT_LE(Difference(full.At(5, 5), kGreen), 2);
    EXPECT_LE(Difference(full.At(60, 60), kRed), 2);
    EXPECT_EQ(full.At(31, 40).a, 0);
    EXPECT_EQ(full.At(20, 40).a, 255);

    // The smaller levels are means weighed by alpha: the fading green stays green.
    for (int level = 1; level < kPageLevels; ++level) {
        const Bitmap& small = decoded.levels[static_cast<std::size_t>(level)];
        const int fading = 26 >> level;
        EXPECT_LE(Difference(small.At(2, 2), kGreen), 2) << level;
        EXPECT_LE(Difference(small.At(small.size.width - 2, 2), kRed), 2) << level;
        EXPECT_NEAR(small.At(fading, 8).g, kGreen.green, 6) << level;
        EXPECT_LT(small.At(fading, 8).a, 255) << level;
    }
}

TEST_F(PageBlocks, GiveClearTexelsTheColourOfTheirOwnCellsInk) {
    const Levels decoded(CompressPage(page_, cells_));
    // Column 31 is clear, between faint green on its left and the next cell's red on its right.
    for (const int y : {0, 17, 63}) {
        const Pixel clear = decoded.levels[0].At(31, y);
        EXPECT_LE(Difference({clear.r, clear.g, clear.b, 255}, kGreen), 8) << y;
    }
}

TEST(Page, OfPlainTexelsIsPremultipliedWithEachLevelTheMeanOfTheOneBefore) {
    Image page({4, 4});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) page.At(x, y) = x < 2 ? Texel{200, 100, 0, 128} : Texel{0, 0, 250, 255};
    }
    const std::string texels = PlainPage(page);
    ASSERT_EQ(texels.size(), (16 + 4 + 1) * 4u);
    const auto at = [&](std::size_t texel) {
        const auto byte = [&](std::size_t i) {
            return static_cast<int>(static_cast<std::uint8_t>(texels[texel * 4 + i]));
        };
        return std::array{byte(0), byte(1), byte(2), byte(3)};
    };
    EXPECT_EQ(at(0), (std::array{100, 50, 0, 128}));
    EXPECT_EQ(at(3), (std::array{0, 0, 250, 255}));
    EXPECT_EQ(at(16), (std::array{100, 50, 0, 128})) << "the left half of the next level";
    EXPECT_EQ(at(17), (std::array{0, 0, 250, 255}));
    EXPECT_EQ(at(20), (std::array{50, 25, 125, 192})) << "the last level, all four means";
}

TEST(Page, MustLieOnWholeBlocksOfTheSmallestLevel) {
    EXPECT_THROW(CompressPage(Image({24, 32}), {}), std::invalid_argument);
    EXPECT_EQ(CompressPage(Image({16, 16}), {}), std::string(Blocks::SizeOf({16, 16}, kPageLevels), '\0'));
}

}  // namespace
}  // namespace topsy::bake
