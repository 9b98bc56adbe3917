/*
 * Bakes recipes written as YAML and measures the wav files read back from the output folder:
 * loudness, peak, spectral centroid and how smoothly loops join. The tests compare slices of a
 * sound with what the recipe asks for at that time, so the bounds of the slices follow from the
 * recipe's numbers. The last test feeds faulty recipes and checks the message and its line.
 */
#include <numeric>

#include "bake/files.h"
#include "bake/sound/measure.h"
#include "bake/sound/wav.h"
#include "workspace.h"

namespace topsy::bake {
namespace {

using namespace std::string_view_literals;

const double kCeiling = ToAmplitude(-1);

// Takes times in seconds and leaves out the sample at `to`. Both must lie within the sound.
Samples Slice(const Samples& samples, double from, double to) {
    return {samples.begin() + ToSampleCount(from), samples.begin() + ToSampleCount(to)};
}

/// How sharply the wave turns where the loop joins, against the sharpest turn anywhere else.
double SeamRoughness(const Samples& loop) {
    const std::size_t count = loop.size();
    Samples turns(count);
    // Second difference, 0 on a straight line. The indices wrap, so the last two values are the
    // ones that span the join; they are copied out before resize drops them. A result below 1
    // means the join is no sharper than the sharpest turn inside the loop.
    for (std::size_t i = 0; i < count; ++i) turns[i] = loop[i] - 2 * loop[(i + 1) % count] + loop[(i + 2) % count];
    const Samples seam(turns.end() - 2, turns.end());
    turns.resize(count - 2);
    return Peak(seam) / Peak(turns);
}

class Sound : public Workspace {
protected:
    Samples Load(const std::string& name) const { return ReadWav(options_.out / "sound" / (name + ".wav")); }
};

TEST_F(Sound, EffectsAreLevelledTrimmedAndFaded) {
    Write("sound/fx.yaml", R"(
Soft: {layers: [{instrument: marimba, notes: C5:0.1@20 r:9}]}
Hiss: {loudness: -7, layers: [{noise: 0.5, filter: {type: highpass, cutoff: 5000}}]}
Knock: {loudness: 3, layers: [{instrument: drums, notes: high-block:0.1}]})");
    BakeCleanly();

    // A recipe that names no loudness comes out at -20, and Hiss with its -7 at -27.
    EXPECT_NEAR(Loudness(Load("fx/Soft")), -20, 0.1);
    EXPECT_NEAR(Loudness(Load("fx/Hiss")), -27, 0.1);
    EXPECT_GT(Centroid(Load("fx/Hiss")), 5000);
    for (const char* name : {"fx/Soft", "fx/Hiss", "fx/Knock"}) {
        SCOPED_TRACE(name);
        const Samples samples = Load(name);
        EXPECT_LT(Peak(samples), kCeiling);
        // The nine beats of rest after Soft's note must have been cut off.
        EXPECT_LT(ToSeconds(samples.size()), 2);
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
        EXPECT_NEAR(std::reduce(samples.begin(), samples.end()) / samples.size(), 0, 1e-4);
    }
    const std::string wav = ReadFile(options_.out / "sound/fx/Hiss.wav");
    EXPECT_EQ(wav.size(), 44 + 2 * Load("fx/Hiss").size());
    // The sv suffix keeps the zero bytes, at the first of which a plain C string would end. The
    // slice leaves out the sizes before and after it, which vary with the sound.
    EXPECT_EQ(wav.substr(8, 32), "WAVEfmt \x10\0\0\0\1\0\1\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data"sv);
}

TEST_F(Sound, PitchFollowsGlidesSweepsAndVariants) {
    Write("sound/fx.yaml", R"(
Glide: {variants: {Up: 6.5}, layers: [{instrument: ocarina, notes: A4>A4>A5>A5:1.5}]}
Sweep: {variants: {Up: 6.5}, layers: [{noise: 1.5, filter: {type: bandpass, resonance: 80, cutoff: {0.5: 440, 1: 880}}}]})");
    BakeCleanly();

    for (const std::string name : {"fx/Glide", "fx/Sweep"}) {
        // 6.5 semitones above 440 is 440 * 2^(6.5 / 12), about 640.
        for (const auto& [suffix, hertz] : {std::pair{"", 440}, {"-Up", 640}}) {
            SCOPED_TRACE(name + suffix);
            const Samples samples = Load(name + suffix);
            // The four glide points fall at 0, 0.5, 1 and 1.5 seconds, so the pitch is steady
            // within both slices and an octave higher in the second. The sweep's cutoff moves in
            // the same way.
            EXPECT_NEAR(Centroid(Slice(samples, 0.1, 0.5)) / hertz, 1, 0.025);
            EXPECT_NEAR(Centroid(Slice(samples, 1.05, 1.45)) / hertz, 2, 0.05);
        }
    }
}

TEST_F(Sound, LayersKeepTheirStartGainAndShape) {
    Write("sound/fx.yaml", R"(
Three:
  layers:
    - {instrument: flute, notes: C5:2, envelope: {0.4: 1, 0.5: 0}}
    - {noise: 0.5, start: 1, gain: -12}
    - {noise: 1, start: 2, tremolo: {rate: 1, depth: 1}})");
    BakeCleanly();

    const Samples samples = Load("fx/Three");
    // Flute and noise each sound for the first half of their second, so the silence weighs equally
    // in both and the gain of -12 is what remains.
    EXPECT_NEAR(Loudness(Slice(samples, 1, 2)) - Loudness(Slice(samples, 0, 1)), -12, 0.3);
    EXPECT_LT(Peak(Slice(samples, 0.6, 0.99)), 1e-3);
    // At one cycle a second, begun at 2, the tremolo is loudest at 2.25 and almost silent at 2.75.
    EXPECT_LT(Peak(Slice(samples, 2.72, 2.78)), Peak(Slice(samples, 2.22, 2.28)) / 20);
}

TEST_F(Sound, NoiseLoopsWithoutASeamOrADip) {
    Write("sound/fx.yaml", R"(
Motor:
  loop: 0.5
  layers:
    - noise: loop
      filter: {type: lowpass, cutoff: [200, 300, 200], resonance: 8, wobble: {wave: random, rate: 9, depth: 0.5}}
      tremolo: {rate: 6.5, depth: 0.8})");
    BakeCleanly();

    const Samples loop = Load("fx/Motor");
    EXPECT_EQ(loop.size(), 22050u);
    EXPECT_LT(SeamRoughness(loop), 1);
    // A loop must not fade in as a single effect does, or each round would start with a dip.
    EXPECT_GT(Peak(Slice(loop, 0, 0.003)), Peak(loop) / 10);
}

TEST_F(Sound, SongPartsAreEquallyLongWrapTheirTailsAndLeaveRoomForSeven) {
    std::string song = R"(
tempo: 140
beatsPerBar: 2
bars: 2
parts:
  Late: {layers: [{instrument: tubular-bells, notes: r:2 | r:1.5 C5:0.5}]}
  Bass0: &bass {loudness: 6, layers: [{instrument: acoustic-bass, notes: C2 G2}]}
)";
    for (int copy = 1; copy < 8; ++copy) song += fmt::format("  Bass{}: *bass\n", copy);
    Write("sound/song.yaml", song);
    BakeCleanly();

    const Samples late = Load("song/Late");
    const Samples bass = Load("song/Bass7");
    // Four beats at 140 a minute last 12/7 seconds, which is 75600 samples at 44100 a second.
    EXPECT_EQ(late.size(), 75600u);
    EXPECT_EQ(bass.size(), 75600u);
    // Late rests until beat 3.5 of 4, so what sounds at its start is the bell's tail, wrapped
    // round from the end.
    EXPECT_GT(Peak(Slice(late, 0, 0.1)), Peak(late) / 10);
    EXPECT_LT(SeamRoughness(late), 1);
    EXPECT_NEAR(Loudness(bass) - Loudness(late), 6, 0.1);
    // Seven parts as loud as this, all peaking at once, stay under the ceiling. The lower bound
    // catches a level that is needlessly low.
    EXPECT_THAT(7 * Peak(bass), testing::AllOf(testing::Gt(0.7), testing::Lt(kCeiling)));
}

TEST_F(Sound, FaultsNameTheirLine) {
    const std::pair<const char*, const char*> secondLines[] = {
        {"B: {layers: [{noise: 1, gian: 2}]}", "unknown key 'gian'"},
        {"B: {layers: [{instrument: kazoo, notes: C4}]}", "unknown instrument 'kazoo'"},
        {"B: {layers: [{instrument: drums, notes: C4}]}", "unknown drum 'C4'"},
        {"B: {layers: [{instrument: contrabass, notes: C9}]}", "out of the instrument's range"},
        {"B: {layers: [{noise: 1, envelope: 0}]}", "silent"},
        {"B: {loudness: 12, layers: [{noise: 0.02}]}", "clips"},
        {"B: {layers: [{noise: loop}]}", "needs a recipe that loops"},
        {"B: {loop: 1, layers: [{noise: loop, envelope: [0, 1]}]}", "must end on"},
        {"B: {layers: [{noise: long}]}", "must be a number"},
        {"B: {loop: 1}", "'layers' is missing"},
        {"A: {layers: [{noise: 1}]}", "duplicate key 'A'"},
        {"B: {layers: ]}", "illegal"},
    };
    for (const auto& [line, words] : secondLines) {
        ExpectRejected("sound/bad.yaml", fmt::format("A: {{layers: [{{noise: 0.1}}]}}\n{}", line), 2, words);
    }
    ExpectRejected("sound/bad.yaml", R"(tempo: 90
beatsPerBar: 2
bars: 2
parts:
  Tune:
    layers:
      - instrument: flute
        notes: |
          C5 D5 |
          E5 F5 G5 |)",
                   10, "bar 2 has 3 beats");
}

}  // namespace
}  // namespace topsy::bake
