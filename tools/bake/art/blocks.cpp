/*
 * Compresses a page and its smaller levels into 16-byte blocks of 4 x 4 texels, or writes them out
 * as plain premultiplied bytes. Both paths turn the page into a Level of floats, write it, then
 * halve it for the next level. For blocks, AppendLevel first bleeds ink colour into its own copy
 * of the level, then hands each block to AppendBlock, which fits alpha and colour apart. Unless a
 * block is uniform, a fit tries pairs of ends, gives each texel its nearest step and keeps the
 * pair with the least squared error. Nothing in the output marks where a level starts, so the
 * order of writing matters.
 */
#include "bake/art/blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

namespace topsy::bake {
namespace {

constexpr int kSide = 4;
constexpr int kTexels = kSide * kSide;

/// A colour with straight alpha, each channel from 0 to 255.
struct Colour {
    std::array<float, 4> channels{};  // red, green, blue, alpha

    float& operator[](std::size_t i) { return channels[i]; }
    float operator[](std::size_t i) const { return channels[i]; }
};

// A page at one size, in floats so that sums and means are rounded only once. Texel (x, y) lies at
// y * width + x; FromImage and Halved rely on this when they push texels in row order, and
// BleedInto when it indexes them directly.
struct Level {
    int width = 0;
    int height = 0;
    std::vector<Colour> texels;  // rows from the top

    Colour& At(int x, int y) { return texels[static_cast<std::size_t>(y * width + x)]; }
    const Colour& At(int x, int y) const { return texels[static_cast<std::size_t>(y * width + x)]; }
};

Level FromImage(const Image& image) {
    Level level{image.GetSize().width, image.GetSize().height, {}};
    level.texels.reserve(static_cast<std::size_t>(level.width) * level.height);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const Texel& texel = image.At(x, y);
            level.texels.push_back({{static_cast<float>(texel.red), static_cast<float>(texel.green),
                                     static_cast<float>(texel.blue), static_cast<float>(texel.alpha)}});
        }
    }
    return level;
}

/// Each texel of the next level is the mean of four, weighed by their alpha as premultiplied colours would be.
Level Halved(const Level& level) {
    // Both sides must be even, or the last column or row would be left out. CompressPage and
    // PlainPage check this for all levels before they start.
    Level half{level.width / 2, level.height / 2, {}};
    half.texels.reserve(level.texels.size() / 4);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            Colour sum;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Colour& texel = level.At(2 * x + dx, 2 * y + dy);
                    // One texel of red 200 and alpha 255 with three clear black ones gives red 200
                    // * 255 / 255 = 200 and alpha 255 / 4, rounded to 64. An unweighted mean would
                    // darken the red to 50.
                    for (std::size_t c = 0; c < 3; ++c) sum[c] += texel[c] * texel[3];
                    sum[3] += texel[3];
                }
            }
            Colour mean;
            // Four clear texels leave no weight to divide by, so their colour becomes 0. Rounding
            // keeps each channel a whole number, so that FitAlpha can cast alphas to int without
            // loss.
            for (std::size_t c = 0; c < 3; ++c) mean[c] = sum[3] > 0 ? std::round(sum[c] / sum[3]) : 0;
            mean[3] = std::round(sum[3] / 4);
            half.texels.push_back(mean);
        }
    }
    return half;
}

/// Filtering mixes a transparent texel's colour into its visible neighbours, so transparent texels near ink take the
/// colour of the ink beside them, a ring at a time, but only ink of their own cell. Returns which texels have a colour
/// that matters.
std::vector<bool> BleedInto(Level& level, std::span<const Rect> cells, int rings) {
    // Starts as the texels with any alpha and grows by a ring at a time. AppendLevel turns the
    // result into the weights of the colour fit.
    std::vector<bool> coloured(level.texels.size());
    for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = level.texels[i][3] > 0;
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * level.width + x); };
    for (const Rect& cell : cells) {
        for (int ring = 0; ring < rings; ++ring) {
            // Marked only once the whole cell has been scanned. If they were marked at once, they
            // would feed the texels after them in the same scan, and colour would run right and
            // down by more than one texel a ring.
            std::vector<std::size_t> reached;
            for (int y = cell.y; y < cell.Bottom(); ++y) {
                for (int x = cell.x; x < cell.Right(); ++x) {
                    if (coloured[index(x, y)]) continue;
                    std::array<float, 4> sum{};
                    // Clamping to the cell keeps out the ink of the cell next door and, for a cell
                    // on the page's edge, keeps the index inside the level.
                    for (int ny = std::max(y - 1, cell.y); ny <= std::min(y + 1, cell.Bottom() - 1); ++ny) {
                        for (int nx = std::max(x - 1, cell.x); nx <= std::min(x + 1, cell.Right() - 1); ++nx) {
                            if (!coloured[index(nx, ny)]) continue;
                            const Colour& near = level.At(nx, ny);
                            // A texel coloured by an earlier ring still has alpha 0, so it counts
                            // as 1; with no weight it could not pass its colour on to the next
                            // ring. Ink counts by its alpha: 51 has a fifth of the say of 255.
                            const float weight = std::max(near[3], 1.0f);
                            for (std::size_t c = 0; c < 3; ++c) sum[c] += near[c] * weight;
                            sum[3] += weight;
                        }
                    }
                    if (sum[3] <= 0) continue;
                    for (std::size_t c = 0; c < 3; ++c) level.At(x, y)[c] = std::round(sum[c] / sum[3]);
                    reached.push_back(index(x, y));
                }
            }
            // With nothing reached, the next ring would see the same texels and reach nothing
            // either. This ends early for cells that are full or wholly clear.
            if (reached.empty()) break;
            for (const std::size_t texel : reached) coloured[texel] = true;
        }
    }
    return coloured;
}

// Writes the lowest byte first, whatever the machine's own byte order: 0x0102 in two bytes goes
// out as 02, then 01.
void Append(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// Alpha: two ends and a 3-bit index for each texel.

struct AlphaFit {
    // The order of the ends is part of the data: `first` above `second` means eight even steps,
    // otherwise six steps with 0 and 255 added. Swapping them would change what the indices mean.
    int first = 0;
    int second = 0;
    std::uint64_t indices = 0;
    float error = std::numeric_limits<float>::max();
};

// Indices 0 and 1 are the ends themselves and the steps between follow from 2. Ends 70 and 0 give
// 70, 0, 60, 50, 40, 30, 20, 10; ends 0 and 50 give 0, 50, 10, 20, 30, 40, 0, 255.
std::array<int, 8> AlphaSteps(int first, int second) {
    std::array<int, 8> steps{first, second};
    if (first > second) {
        for (int i = 1; i < 7; ++i) steps[i + 1] = ((7 - i) * first + i * second) / 7;
    } else {
        for (int i = 1; i < 5; ++i) steps[i + 1] = ((5 - i) * first + i * second) / 5;
        steps[6] = 0;
        steps[7] = 255;
    }
    return steps;
}

/// Of `count` choices, the one whose error is least (the first of equals), and its error.
template <class ErrorOf>
std::pair<int, float> Nearest(int count, ErrorOf&& errorOf) {
    std::pair<int, float> best{0, std::numeric_limits<float>::max()};
    for (int i = 0; i < count; ++i) {
        if (const float error = errorOf(i); error < best.second) best = {i, error};
    }
    return best;
}

AlphaFit FitAlphaWith(const std::array<float, kTexels>& alphas, int first, int second) {
    const auto steps = AlphaSteps(first, second);
    AlphaFit fit{first, second, 0, 0};
    for (int texel = 0; texel < kTexels; ++texel) {
        const auto [best, bestError] =
            Nearest(8, [&](int i) { return std::abs(alphas[texel] - static_cast<float>(steps[i])); });
        // The cast comes before the shift, as the last texel's index lands at bit 45, past the end
        // of an int. Sixteen indices fill 48 bits, the six bytes that AppendBlock writes.
        fit.indices |= static_cast<std::uint64_t>(best) << (3 * texel);
        fit.error += bestError * bestError;
    }
    return fit;
}

AlphaFit FitAlpha(const std::array<float, kTexels>& alphas) {
    const auto [low, high] = std::ranges::minmax(alphas);
    // One alpha throughout is met exactly by index 0, whose step is the first end, so no search is
    // needed.
    if (low == high) return {static_cast<int>(high), static_cast<int>(high), 0, 0};
    // Eight steps from the lowest to the highest, or six between the others with 0 and 255 kept apart.
    AlphaFit best = FitAlphaWith(alphas, static_cast<int>(high), static_cast<int>(low));
    // With alphas 0, 100, 110 and 255, eight steps across the full range offer only 109 near the
    // middle two. Ends 100 and 110 hit both, and 0 and 255 come from the two fixed steps. If there
    // is nothing strictly between 0 and 255, innerLow stays above innerHigh and this try is
    // skipped.
    float innerLow = 255;
    float innerHigh = 0;
    for (const float alpha : alphas) {
        if (alpha > 0 && alpha < 255) innerLow = std::min(innerLow, alpha), innerHigh = std::max(innerHigh, alpha);
    }
    if (innerLow <= innerHigh) {
        const AlphaFit kept = FitAlphaWith(alphas, static_cast<int>(innerLow), static_cast<int>(innerHigh));
        if (kept.error < best.error) best = kept;
    }
    return best;
}

// Colour: two 5:6:5 ends and a 2-bit index for each texel, for the ends and the two thirds between them.

using Rgb = std::array<int, 3>;  // 5, 6 and 5 bits

constexpr std::array<int, 3> kBits{5, 6, 5};

// Repeats the top bits in the low ones, so that the largest value becomes 255 and not 248: 31 in 5
// bits gives 248 | 7 = 255, and 16 gives 128 | 4 = 132. The second shift needs at least 4 bits.
int Widen(int value, int bits) {
    return value << (8 - bits) | value >> (2 * bits - 8);
}

// Entry 2 is the third nearer the first end and entry 3 the one nearer the second. kShareOfFirst,
// kSwapped and SingleColourTable all depend on this order.
std::array<std::array<float, 3>, 4> Palette(const Rgb& first, const Rgb& second) {
    std::array<std::array<float, 3>, 4> palette{};
    for (std::size_t c = 0; c < 3; ++c) {
        const int a = Widen(first[c], kBits[c]);
        const int b = Widen(second[c], kBits[c]);
        palette[0][c] = static_cast<float>(a);
        palette[1][c] = static_cast<float>(b);
        palette[2][c] = static_cast<float>((2 * a + b) / 3);
        palette[3][c] = static_cast<float>((a + 2 * b) / 3);
    }
    return palette;
}

// `error` is weighted by the block's weights, so it compares only fits of the same block. The
// default has both ends black.
struct ColourFit {
    Rgb first{};
    Rgb second{};
    std::uint32_t indices = 0;
    float error = std::numeric_limits<float>::max();
};

/// The texels of a block, with how much each one's colour matters: not at all for one that is transparent and far from
/// any ink.
struct BlockTexels {
    std::array<Colour, kTexels> colours{};
    std::array<float, kTexels> weights{};
};

// Scores a pair of ends: each texel takes the nearest palette entry by squared distance. A texel
// of weight 0 still gets an index but adds no error, so it never sways the choice of ends.
ColourFit Evaluate(const BlockTexels& block, const Rgb& first, const Rgb& second) {
    const auto palette = Palette(first, second);
    ColourFit fit{first, second, 0, 0};
    for (int texel = 0; texel < kTexels; ++texel) {
        const auto [best, bestError] = Nearest(4, [&](int i) {
            float error = 0;
            for (std::size_t c = 0; c < 3; ++c) error += std::pow(block.colours[texel][c] - palette[i][c], 2.0f);
            return error;
        });
        fit.indices |= static_cast<std::uint32_t>(best) << (2 * texel);
        fit.error += bestError * block.weights[texel];
    }
    return fit;
}

// Rounds to the nearest step of each channel: 200 in 5 bits is 200 / 255 * 31 = 24.3, so 24, which
// Widen turns back into 198.
Rgb Quantized(const std::array<float, 3>& colour) {
    Rgb quantized{};
    for (std::size_t c = 0; c < 3; ++c) {
        const int most = (1 << kBits[c]) - 1;
        quantized[c] = std::clamp(static_cast<int>(std::lround(colour[c] / 255 * most)), 0, most);
    }
    return quantized;
}

/// The ends that, with the index a third of the way along, come nearest to each value of a channel of that many bits.
struct SingleColourTable {
    explicit SingleColourTable(int bits) {
        const int most = (1 << bits) - 1;
        for (int value = 0; value < 256; ++value) {
            int bestError = std::numeric_limits<int>::max();
            for (int a = 0; a <= most; ++a) {
                for (int b = 0; b <= most; ++b) {
                    // The same whole-number sum as entry 2 of Palette, so the table foresees just
                    // what Evaluate will see. Ends 24 and 25 widen to 198 and 206, and (2 * 198 +
                    // 206) / 3 = 200, a value that neither end reaches alone.
                    const int error = std::abs((2 * Widen(a, bits) + Widen(b, bits)) / 3 - value);
                    if (error < bestError) bestError = error, ends[value] = {a, b};
                }
            }
        }
    }
    std::array<std::pair<int, int>, 256> ends{};
};

ColourFit FitSingleColour(const BlockTexels& block, const Colour& colour) {
    // Built on first use and then shared, since filling a table tries each pair of ends for each
    // of 256 values. C++ makes the initialization of such statics happen once even when threads
    // arrive together.
    static const SingleColourTable five(5);
    static const SingleColourTable six(6);
    Rgb first{};
    Rgb second{};
    for (std::size_t c = 0; c < 3; ++c) {
        const auto value = static_cast<std::size_t>(std::clamp(colour[c], 0.0f, 255.0f));
        std::tie(first[c], second[c]) = (kBits[c] == 6 ? six : five).ends[value];
    }
    return Evaluate(block, first, second);
}

/// The ends along the line that the colours lie nearest to, then bettered by least squares and by nudging.
ColourFit FitColour(const BlockTexels& block) {
    float total = 0;
    std::array<float, 3> mean{};
    for (int texel = 0; texel < kTexels; ++texel) {
        total += block.weights[texel];
        for (std::size_t c = 0; c < 3; ++c) mean[c] += block.colours[texel][c] * block.weights[texel];
    }
    // No texel's colour matters, so the default black ends will do, and the division by `total`
    // below is avoided.
    if (total <= 0) return {};
    for (float& channel : mean) channel /= total;

    // Texels of weight 0 pass whatever their colour, so that clear texels do not keep a flat block
    // from the exact table.
    const auto same = [&](int texel) {
        const Colour& colour = block.colours[texel];
        return block.weights[texel] == 0 || (colour[0] == mean[0] && colour[1] == mean[1] && colour[2] == mean[2]);
    };
    bool single = true;
    for (int texel = 0; texel < kTexels; ++texel) single &= same(texel);
    if (single) return FitSingleColour(block, Colour{{mean[0], mean[1], mean[2], 0}});

    std::array<std::array<float, 3>, 3> covariance{};
    for (int texel = 0; texel < kTexels; ++texel) {
        const Colour& colour = block.colours[texel];
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) {
                covariance[i][j] += (colour[i] - mean[i]) * (colour[j] - mean[j]) * block.weights[texel];
            }
        }
    }
    // Repeated multiplication by the covariance turns the axis towards the direction in which the
    // colours spread most. Scaling it back to length 1 each round keeps the numbers in range.
    std::array<float, 3> axis{1, 1, 1};
    for (int round = 0; round < 8; ++round) {
        std::array<float, 3> next{};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) next[i] += covariance[i][j] * axis[j];
        }
        const float length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (length < 1e-6f) break;
        for (std::size_t i = 0; i < 3; ++i) axis[i] = next[i] / length;
    }
    // How far the weighted texels reach along the axis on either side of the mean; these two
    // extremes become the first ends to try.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (int texel = 0; texel < kTexels; ++texel) {
        if (block.weights[texel] == 0) continue;
        float along = 0;
        for (std::size_t c = 0; c < 3; ++c) along += (block.colours[texel][c] - mean[c]) * axis[c];
        low = std::min(low, along);
        high = std::max(high, along);
    }
    const auto at = [&](float along) {
        std::array<float, 3> colour{};
        for (std::size_t c = 0; c < 3; ++c) colour[c] = mean[c] + axis[c] * along;
        return colour;
    };
    ColourFit best = Evaluate(block, Quantized(at(high)), Quantized(at(low)));

    // Least squares: each texel's index puts it a known share of the way between the ends.
    constexpr std::array<float, 4> kShareOfFirst{1, 0, 2.0f / 3, 1.0f / 3};
    for (int round = 0; round < 2; ++round) {
        // Solves for the two ends that would best give the texels their colours as a * first + b *
        // second with the indices held fixed. The sums are the weighted 2 x 2 normal equations,
        // with one right-hand side for each channel.
        float aa = 0, ab = 0, bb = 0;
        std::array<float, 3> ax{}, bx{};
        for (int texel = 0; texel < kTexels; ++texel) {
            const float weight = block.weights[texel];
            const float a = kShareOfFirst[best.indices >> (2 * texel) & 3];
            const float b = 1 - a;
            aa += a * a * weight, ab += a * b * weight, bb += b * b * weight;
            for (std::size_t c = 0; c < 3; ++c) {
                ax[c] += a * block.colours[texel][c] * weight;
                bx[c] += b * block.colours[texel][c] * weight;
            }
        }
        const float determinant = aa * bb - ab * ab;
        // Nearly zero when the weighted texels share one index: their common share of the way
        // cannot tell the two ends apart, and the division would blow up.
        if (std::abs(determinant) < 1e-6f) break;
        std::array<float, 3> first{}, second{};
        for (std::size_t c = 0; c < 3; ++c) {
            first[c] = std::clamp((ax[c] * bb - bx[c] * ab) / determinant, 0.0f, 255.0f);
            second[c] = std::clamp((bx[c] * aa - ax[c] * ab) / determinant, 0.0f, 255.0f);
        }
        const ColourFit refined = Evaluate(block, Quantized(first), Quantized(second));
        // Quantizing can undo what least squares gained, so a round counts only if the error
        // really falls. The next round starts from the new indices.
        if (refined.error >= best.error) break;
        best = refined;
    }

    // A step up or down of either end in any channel, for as long as that helps.
    for (bool bettered = true; bettered;) {
        bettered = false;
        for (int end = 0; end < 2; ++end) {
            for (std::size_t c = 0; c < 3; ++c) {
                for (const int step : {-1, 1}) {
                    // Starts from the latest best, so that gains add up within one pass. Each
                    // accepted nudge strictly lowers the error and there are finitely many ends,
                    // so the loop must finish.
                    Rgb first = best.first;
                    Rgb second = best.second;
                    int& value = (end == 0 ? first : second)[c];
                    value += step;
                    if (value < 0 || value >= 1 << kBits[c]) continue;
                    if (const ColourFit nudged = Evaluate(block, first, second); nudged.error < best.error) {
                        best = nudged;
                        bettered = true;
                    }
                }
            }
        }
    }
    return best;
}

unsigned Packed(const Rgb& colour) {
    return static_cast<unsigned>(colour[0] << 11 | colour[1] << 5 | colour[2]);
}

// Writes 1 + 1 + 6 bytes of alpha, then 2 + 2 + 4 of colour: the 16 bytes of a block, in the order
// that the format sets.
void AppendBlock(std::string& out, const BlockTexels& block) {
    std::array<float, kTexels> alphas{};
    for (int texel = 0; texel < kTexels; ++texel) alphas[texel] = block.colours[texel][3];
    const AlphaFit alpha = FitAlpha(alphas);
    Append(out, static_cast<std::uint64_t>(alpha.first), 1);
    Append(out, static_cast<std::uint64_t>(alpha.second), 1);
    Append(out, alpha.indices, 6);

    ColourFit colour = FitColour(block);
    unsigned first = Packed(colour.first);
    unsigned second = Packed(colour.second);
    // The first end is kept the larger, which every reader takes for four colours.
    if (first < second) {
        std::swap(first, second);
        // Swapping the ends exchanges entries 0 and 1, and also 2 and 3, so each texel keeps the
        // colour that the fit gave it.
        constexpr std::array<std::uint32_t, 4> kSwapped{1, 0, 3, 2};
        std::uint32_t indices = 0;
        for (int texel = 0; texel < kTexels; ++texel) {
            indices |= kSwapped[colour.indices >> (2 * texel) & 3] << (2 * texel);
        }
        colour.indices = indices;
    } else if (first == second) {
        // Equal ends make four equal entries, and index 0 is the end itself however a reader
        // treats the others.
        colour.indices = 0;
    }
    Append(out, first, 2);
    Append(out, second, 2);
    Append(out, colour.indices, 4);
}

// Takes the level by value because BleedInto writes to it, while CompressPage still halves the
// unbled one. Both sides must be multiples of kSide, or the last blocks would read past the level.
void AppendLevel(std::string& out, Level level, std::span<const Rect> cells) {
    // A transparent texel's colour shows only where filtering mixes it with a visible neighbour, one texel away.
    constexpr int kBleed = 2;
    const std::vector<bool> coloured = BleedInto(level, cells, kBleed);
    for (int top = 0; top < level.height; top += kSide) {
        for (int left = 0; left < level.width; left += kSide) {
            BlockTexels block;
            for (int texel = 0; texel < kTexels; ++texel) {
                const int x = left + texel % kSide;
                const int y = top + texel / kSide;
                block.colours[texel] = level.At(x, y);
                block.weights[texel] = coloured[static_cast<std::size_t>(y * level.width + x)] ? 1.0f : 0.0f;
            }
            AppendBlock(out, block);
        }
    }
}

}  // namespace

std::string CompressPage(const Image& page, std::span<const Rect> cells) {
    const Size size = page.GetSize();
    // With three levels this is 4 << 2 = 16, so the last level, a quarter as wide, still divides
    // into whole blocks.
    constexpr int kMultiple = kSide << (kPageLevels - 1);
    if (size.width % kMultiple != 0 || size.height % kMultiple != 0) {
        throw std::invalid_argument("a page's sides must be multiples of the smallest level's block");
    }
    std::string out;
    Level level = FromImage(page);
    std::vector<Rect> scaled(cells.begin(), cells.end());
    for (int index = 0; index < kPageLevels; ++index) {
        if (index > 0) {
            level = Halved(level);
            // Cells shrink along with the level. On multiples of kCellAlignment these halvings are
            // exact, and no block of the smallest level is shared by two cells.
            for (Rect& cell : scaled) cell = {cell.x / 2, cell.y / 2, cell.width / 2, cell.height / 2};
        }
        AppendLevel(out, level, scaled);
    }
    return out;
}

std::string PlainPage(const Image& page) {
    const Size size = page.GetSize();
    constexpr int kMultiple = 1 << (kPageLevels - 1);
    if (size.width % kMultiple != 0 || size.height % kMultiple != 0) {
        throw std::invalid_argument("a page's sides must halve down to its smallest level");
    }
    std::string out;
    Level level = FromImage(page);
    for (int index = 0; index < kPageLevels; ++index) {
        if (index > 0) level = Halved(level);
        for (const Colour& texel : level.texels) {
            // Premultiplied only here, after the halving, which needs straight colours: red 200 at
            // alpha 128 is stored as 200 * 128 / 255, rounded to 100.
            for (std::size_t c = 0; c < 3; ++c)
                out.push_back(static_cast<char>(std::lround(texel[c] * texel[3] / 255)));
            out.push_back(static_cast<char>(std::lround(texel[3])));
        }
    }
    return out;
}

}  // namespace topsy::bake
