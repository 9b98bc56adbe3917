/*
 * Turns a sound file into checked ensembles, ready to be mixed. ReadSoundFile picks one of two
 * forms: a song, whose parts share a meter and end up in one ensemble, or a set of effects, each
 * alone in its own. Both build their recipes through ReadRecipe, and the Timing passed to it
 * decides whether layers are read against a meter and which base loudness applies.
 */
#include "bake/sound/recipe_reader.h"

#include <regex>

#include "bake/sound/layer_reader.h"
#include "bake/sound/yaml_value.h"

namespace topsy::bake {
namespace {

// In LUFS. Music stays behind the effects that play over it.
constexpr double kEffectLoudness = -20;
constexpr double kPartLoudness = -23;

constexpr Range kLoudnessOffsets{-30, 12};
constexpr Range kLoopSeconds{0.05, 64};
constexpr Range kTranspositions{-36, 36};
constexpr Range kTempos{30, 300};
constexpr Range kBeatsPerBar{1, 16};
constexpr Range kBars{1, 64};
constexpr double kSecondsPerMinute = 60;

/// Names have no '/' or '-', so those that are joined from them cannot collide.
std::string ReadName(const YamlValue& key) {
    static const std::regex kName(R"(\w+)");
    if (!std::regex_match(key.Text(), kName)) Fail(key.Where(), "a name is made of letters, digits and '_'");
    return key.Text();
}

// The file's offset is added to the usual loudness, so -3 on a song part gives -26 LUFS. Without
// an offset the usual level stands.
Recipe ReadRecipe(const Source& source, const YamlValue& key, const YamlValue& yaml, const Timing& timing) {
    const double usual = timing.meter ? kPartLoudness : kEffectLoudness;
    Recipe recipe{.name = source.name + '/' + ReadName(key),
                  .place = key.Where(),
                  .loudness = usual + yaml.NumberOr("loudness", kLoudnessOffsets, 0),
                  .loop = timing.loop};
    for (const YamlValue& layer : yaml.Get("layers").Items()) recipe.layers.push_back(ReadLayer(layer, timing));
    return recipe;
}

Ensemble ReadSong(const Source& source, const YamlValue& yaml) {
    yaml.AllowKeys({"tempo", "beatsPerBar", "bars", "parts"});
    const Meter meter{.secondsPerBeat = kSecondsPerMinute / yaml.Get("tempo").Number(kTempos),
                      .beatsPerBar = yaml.Get("beatsPerBar").Integer(kBeatsPerBar),
                      .bars = yaml.Get("bars").Integer(kBars)};
    // The hash covers the whole file, so a change to one part gives every part a new key. They are
    // levelled together and must be baked together.
    Ensemble song{yaml.ContentHash()};
    for (const auto& [key, part] : yaml.Get("parts").Entries()) {
        part.AllowKeys({"layers", "loudness"});
        // Each part loops over the full song: 8 bars of 4 beats at tempo 120 last 8 * 4 * 0.5 = 16
        // seconds.
        song.recipes.push_back(ReadRecipe(source, key, part, {meter, meter.Seconds()}));
    }
    return song;
}

std::vector<Ensemble> ReadEffects(const Source& source, const YamlValue& yaml) {
    std::vector<Ensemble> effects;
    for (const auto& [key, effect] : yaml.Entries()) {
        effect.AllowKeys({"layers", "loudness", "loop", "variants"});
        Timing timing;
        if (const auto loop = effect.Find("loop")) timing.loop = loop->Number(kLoopSeconds);
        const Recipe recipe = ReadRecipe(source, key, effect, timing);
        // Taken from the whole effect, variants included, so the effect and its variants share one
        // key and differ by name.
        const Hash hash = effect.ContentHash();
        effects.push_back({hash, {recipe}});

        const auto variants = effect.Find("variants");
        if (!variants) continue;
        for (const auto& [suffix, semitones] : variants->Entries()) {
            // A variant copies the finished recipe, loudness and loop included, and changes only
            // name and transposition.
            Recipe variant = recipe;
            variant.name += '-' + ReadName(suffix);
            variant.transposition = semitones.Number(kTranspositions);
            effects.push_back({hash, {variant}});
        }
    }
    return effects;
}

}  // namespace

std::vector<Ensemble> ReadSoundFile(const Source& source) {
    const YamlValue yaml = YamlValue::Load(source.file);
    // Either key is enough to mark a song, so one that lacks the other is reported as an
    // incomplete song and not misread as effects.
    if (yaml.Find("tempo") || yaml.Find("parts")) return {ReadSong(source, yaml)};
    return ReadEffects(source, yaml);
}

}  // namespace topsy::bake
