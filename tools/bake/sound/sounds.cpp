/*
 * Bakes sound files in two rounds of jobs: the first reads the sources into ensembles, the second
 * mixes each ensemble and stores its WAV files under the ensemble's key.
 */
#include "bake/sound/sounds.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "bake/sound/mixer.h"
#include "bake/sound/recipe_reader.h"
#include "bake/sound/wav.h"

namespace topsy::bake {
namespace {

void BakeEnsemble(const Ensemble& ensemble, const std::filesystem::path& folder, Store& store) {
    const auto output = [&](const Recipe& recipe) { return folder / (recipe.name + ".wav"); };
    const auto isBaked = [&](const Recipe& recipe) { return store.HasOutput(output(recipe), ensemble.key); };
    // One missing output bakes the whole ensemble again, since its sounds are levelled against
    // each other.
    if (std::ranges::all_of(ensemble.recipes, isBaked)) return;

    const std::vector<Samples> sounds = Mix(ensemble);
    // Mix returns sounds in recipe order, so the index pairs each with its name.
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        store.WriteOutput(output(ensemble.recipes[i]), ensemble.key, EncodeWav(sounds[i]));
    }
}

}  // namespace

void BakeSounds(std::span<const Source> sources, const std::filesystem::path& folder, Store& store, Jobs& jobs) {
    std::vector<std::vector<Ensemble>> files(sources.size());
    // Each call fills only its own slot, so the order of the sources is kept however the jobs
    // finish.
    jobs.Run(sources.size(), [&](std::size_t i) { files[i] = ReadSoundFile(sources[i]); });

    std::vector<Ensemble> ensembles;
    for (auto& file : files) std::ranges::move(file, std::back_inserter(ensembles));
    // A song is by far the longest job, so it must not be the last to start.
    std::ranges::stable_sort(ensembles, std::greater{}, [](const Ensemble& each) { return each.recipes.size(); });
    jobs.Run(ensembles.size(), [&](std::size_t i) { BakeEnsemble(ensembles[i], folder, store); });
}

}  // namespace topsy::bake
