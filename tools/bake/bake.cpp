#include "bake/bake.h"

#include "bake/art/atlas.h"
#include "bake/art/renderer.h"
#include "bake/error.h"
#include "bake/files.h"
#include "bake/jobs.h"
#include "bake/sound/sounds.h"
#include "bake/sound/synthesizer.h"
#include "bake/store.h"

namespace topsy::bake {
namespace {

constexpr std::string_view kArt = "art";
constexpr std::string_view kSound = "sound";

}  // namespace

Hash ToolHash() {
    return HashOf(HashFile("/proc/self/exe"), RendererVersion(), SynthesizerVersion());
}

std::vector<std::string> Bake(const Options& options) {
    if (std::error_code absent; std::filesystem::equivalent(options.content, options.out, absent)) {
        Fail({options.out}, "baking into the content folder would delete the sources");
    }
    Store store(options.out, options.toolHash);
    Jobs jobs(options.threads);
    BakeAtlas(FindSources(options.content / kArt, ".svg"), kArt, store, jobs);
    BakeSounds(FindSources(options.content / kSound, ".yaml"), kSound, store, jobs);
    // A file with an error has claimed nothing, yet most of what it made will be wanted once it is mended.
    if (jobs.Errors().empty()) store.RemoveUnclaimed({kArt, kSound});
    return jobs.Errors();
}

}  // namespace topsy::bake
