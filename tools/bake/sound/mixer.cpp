#include "bake/sound/mixer.h"

#include "bake/sound/filter.h"
#include "bake/sound/measure.h"
#include "bake/sound/noise.h"
#include "bake/sound/shaping.h"
#include "bake/sound/synthesizer.h"

namespace topsy::bake {
namespace {

constexpr double kCeiling = -1.1;        ///< In dBFS: under -1 after rounding to 16 bits too.
constexpr double kMaxShortfall = 6;      ///< Decibels of its loudness that a sound may give up to keep under kCeiling.
constexpr double kSilentLoudness = -90;  ///< In LUFS, of a layer as it is played.
constexpr double kTailDecibels = -54;    ///< Against the peak. A tail is cut once it stays below this.
constexpr double kDcCutoffHertz = 20;
constexpr double kDcSettlingSeconds = 0.2;
constexpr std::size_t kSimultaneousParts = 7;

/// Every layer is first brought to the same loudness, so that gains mean the same for any instrument or filter.
Samples RenderLayer(const Layer& layer, const Recipe& recipe, Random random) {
    Samples samples =
        layer.phrase ? Play(*layer.phrase, recipe.transposition) : PinkNoise(ToSampleCount(layer.length), random);
    Shape(samples, layer, recipe.transposition, random);
    if (!layer.endless) FadeEdges(samples);
    const double loudness = Loudness(samples);
    if (loudness < kSilentLoudness) Fail(layer.place, "this layer of '{}' is silent", recipe.name);
    Amplify(samples, layer.gain - loudness);
    return samples;
}

Samples SumLayers(const Recipe& recipe) {
    Samples sum;
    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        const Layer& layer = recipe.layers[index];
        const Samples samples = RenderLayer(layer, recipe, Random(HashOf(recipe.name, index)));
        const std::size_t start = ToSampleCount(layer.start);
        sum.resize(std::max(sum.size(), start + samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i) sum[start + i] += samples[i];
    }
    return sum;
}

/// Lengthens the sound by the filter's own tail, without which a loop would have a step at its seam.
void RemoveDc(Samples& samples) {
    samples.resize(samples.size() + ToSampleCount(kDcSettlingSeconds));
    Filter filter(kDcCutoffHertz, kFlatResonance);
    for (float& sample : samples) sample = static_cast<float>(filter.Step(sample).high);
}

void WrapRound(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void TrimTail(Samples& samples) {
    const double floor = Peak(samples) * ToAmplitude(kTailDecibels);
    while (std::abs(samples.back()) < floor) samples.pop_back();
}

void Level(Samples& samples, const Recipe& recipe) {
    const double wanted = recipe.loudness - Loudness(samples);
    const double allowed = kCeiling - ToDecibels(Peak(samples));
    if (wanted - allowed > kMaxShortfall) {
        Fail(recipe.place,
             "'{}' clips: it falls {:.1f} dB short, and {} are allowed; lower its loudness or lengthen it", recipe.name,
             wanted - allowed, kMaxShortfall);
    }
    Amplify(samples, std::min(wanted, allowed));
}

Samples MixRecipe(const Recipe& recipe) {
    Samples samples = SumLayers(recipe);
    RemoveDc(samples);
    if (recipe.loop) {
        WrapRound(samples, ToSampleCount(*recipe.loop));
    } else {
        TrimTail(samples);
        FadeEdges(samples);
    }
    Level(samples, recipe);
    return samples;
}

/// The highest peak that any choice of up to kSimultaneousParts parts reaches. The parts are equally long.
double WorstPeak(const std::vector<Samples>& parts) {
    const std::size_t chosen = std::min(parts.size(), kSimultaneousParts);
    Samples moment(parts.size());
    float worst = 0;
    for (std::size_t i = 0; i < parts.front().size(); ++i) {
        std::ranges::transform(parts, moment.begin(), [i](const Samples& part) { return part[i]; });
        std::ranges::sort(moment);
        float lowest = 0, highest = 0;
        for (std::size_t rank = 0; rank < chosen; ++rank) {
            lowest += moment[rank];
            highest += moment[moment.size() - 1 - rank];
            worst = std::max({worst, -lowest, highest});
        }
    }
    return worst;
}

}  // namespace

std::vector<Samples> Mix(const Ensemble& ensemble) {
    std::vector<Samples> sounds;
    for (const Recipe& recipe : ensemble.recipes) sounds.push_back(MixRecipe(recipe));
    const double headroom = kCeiling - ToDecibels(WorstPeak(sounds));
    for (Samples& sound : sounds) Amplify(sound, std::min(headroom, 0.0));
    return sounds;
}

}  // namespace topsy::bake
