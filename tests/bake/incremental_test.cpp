/*
 * Bakes two sheets and a sound recipe, changes or damages something, bakes again and checks the
 * output folder. Each test starts from the complete bake that SetUp makes. Rebake tells rewritten
 * files by their modification time and Snapshot compares contents, which separates work done again
 * from results that changed.
 */
#include <algorithm>
#include <map>

#include "bake/files.h"
#include "workspace.h"

namespace topsy::bake {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::string Disc(int radius) {
    return Svg(fmt::format("<g id='disc'><circle r='{}' fill='teal'/></g>", radius));
}

// The note goes into Ding alone, so changing it must leave Puff untouched.
std::string Effects(std::string_view note) {
    return fmt::format(
        "Ding: {{variants: {{Low: -3}}, layers: [{{instrument: marimba, notes: {}:0.1}}]}}\n"
        "Puff: {{layers: [{{noise: 0.1}}, {{instrument: marimba, notes: C5:0.1}}]}}",
        note);
}

class Incremental : public Workspace {
protected:
    void SetUp() override {
        Write("art/a.svg", Disc(9));
        Write("art/b.svg", Disc(5));
        Write("sound/fx.yaml", Effects("C5"));
        BakeCleanly();
    }

    /// The content hash of every file in the output folder, its cache included.
    std::map<std::string, Hash> Snapshot() const {
        std::map<std::string, Hash> files;
        for (const auto& entry : fs::recursive_directory_iterator(options_.out)) {
            if (entry.is_regular_file()) files[entry.path().lexically_relative(options_.out)] = HashOf(ReadFile(entry));
        }
        return files;
    }

    struct Written {
        std::vector<std::string> outputs;
        int blobs = 0;  ///< Rendering a sheet writes one, and another for each sprite that looks new.
        int total = 0;
    };

    Written Rebake() const {
        // Whole days, so that a file system with coarse times gives back exactly this value and
        // the comparison below holds.
        const auto longAgo =
            std::chrono::floor<std::chrono::days>(fs::file_time_type::clock::now()) - std::chrono::days(1);
        for (const auto& [name, hash] : Snapshot()) fs::last_write_time(options_.out / name, longAgo);
        BakeCleanly();
        Written written;
        for (const auto& [name, hash] : Snapshot()) {
            if (fs::last_write_time(options_.out / name) == longAgo) continue;
            if (!name.starts_with(".cache")) written.outputs.push_back(name);
            written.blobs += name.ends_with(".blob");
            ++written.total;
        }
        return written;
    }

    void ExpectSameAsFreshBake() {
        const auto rebaked = Snapshot();
        // The snapshot includes the cache, so a blob left over from an earlier state would fail
        // the comparison, as would bytes that depend on the number of threads.
        fs::remove_all(options_.out);
        options_.threads = 1;
        BakeCleanly();
        EXPECT_EQ(Snapshot(), rebaked);
    }
};

TEST_F(Incremental, RedoesOnlyWhatChanged) {
    // Same text, newer file: the time alone must not cause work.
    Write("art/a.svg", Disc(9));
    EXPECT_EQ(Rebake().total, 0);

    Write("art/a.svg", Disc(3));
    const Written art = Rebake();
    EXPECT_THAT(art.outputs, ElementsAre("art/atlas.json", "art/page0.blocks"));
    EXPECT_EQ(art.blobs, 2);

    Write("sound/fx.yaml", Effects("E5"));
    const Written sound = Rebake();
    EXPECT_THAT(sound.outputs, ElementsAre("sound/fx/Ding-Low.wav", "sound/fx/Ding.wav"));
    EXPECT_EQ(sound.total, 4) << "two sounds and their stamps";

    ++options_.toolHash;
    const Written tool = Rebake();
    EXPECT_THAT(tool.outputs, IsEmpty());
    // Two sheets and their two discs are rendered again, but to the same bytes, so no output is
    // rewritten.
    EXPECT_EQ(tool.blobs, 4);
    ExpectSameAsFreshBake();
}

TEST_F(Incremental, RestoresAnyMissingFile) {
    const auto complete = Snapshot();
    for (const auto& [name, hash] : complete) {
        fs::remove(options_.out / name);
        BakeCleanly();
        // ASSERT, because each round needs the complete folder that the last one left.
        ASSERT_EQ(Snapshot(), complete) << name;
    }
}

TEST_F(Incremental, RemovesWhatLostItsSourceAndNothingElse) {
    WriteFile(options_.out / "scenes/title.yaml", "not the bake's");
    fs::remove_all(options_.content);
    BakeCleanly();
    EXPECT_THAT(Snapshot(), ElementsAre(Key(EndsWith(".stamp")), Key("art/atlas.json"), Key("scenes/title.yaml")));
    EXPECT_EQ(ReadFile(options_.out / "art/atlas.json"), "{\"books\":[],\"levels\":3,\"pages\":0,\"sprites\":{}}\n");
}

TEST_F(Incremental, FailedRunLeavesNothingThatPassesForUpToDate) {
    Write("art/a.svg", Disc(3));
    Write("art/b.svg", Disc(0));
    Write("sound/fx.yaml", Effects("E5") + "\nMute: {layers: [{noise: 1, envelope: 0}]}");
    // Radius 0 and envelope 0 are the two faults, beside valid changes to a.svg and Ding. The
    // second run must report both again.
    EXPECT_THAT(Bake(options_), SizeIs(2));
    EXPECT_THAT(Bake(options_), SizeIs(2));

    // Puts the first sources back, over whatever the failed runs left.
    SetUp();
    ExpectSameAsFreshBake();
}

}  // namespace
}  // namespace topsy::bake
