#include <sys/wait.h>

#include <cstdlib>
#include <tuple>

#include "bake/files.h"
#include "bake/sound/wav.h"
#include "workspace.h"

namespace topsy::bake {
namespace {

using namespace testing;

class Command : public Workspace {
protected:
    /// The exit status, the standard output and the standard error.
    std::tuple<int, std::string, std::string> Run(std::string_view arguments) const {
        const int status = std::system(
            fmt::format("cd '{}' && '{}' {} >stdout 2>stderr", root_.string(), TOPSY_BAKE_COMMAND, arguments).c_str());
        return {WEXITSTATUS(status), ReadFile(root_ / "stdout"), ReadFile(root_ / "stderr")};
    }
};

TEST_F(Command, IsSilentOnSuccessAndReportsEveryFailingFile) {
    Write("art/good.svg", Svg("<g id='a'><circle r='2'/><text>5</text></g>"));
    Write("sound/good.yaml", "A: {layers: [{instrument: flute, notes: C5:0.1}]}");
    EXPECT_THAT(Run("content out"), FieldsAre(0, "", ""));

    Write("art/x.svg", Svg("<g id='a'/>"));
    Write("art/y.svg", Svg("<g>"));
    Write("sound/z.yaml", "A: {}");
    EXPECT_THAT(
        Run("content out"),
        FieldsAre(1, "", MatchesRegex("content/art/x.svg:2: .*\ncontent/art/y.svg:2: .*\ncontent/sound/z.yaml:1: .*")));
}

TEST_F(Command, RefusesToBakeOverItsSources) {
    Write("art/good.svg", Svg(""));
    EXPECT_THAT(Run("content ./content"), FieldsAre(1, "", HasSubstr("content folder")));
    EXPECT_TRUE(std::filesystem::exists(options_.content / "art/good.svg"));
}

TEST_F(Command, MeasuresAKnownTone) {
    Samples tone(kSampleRate);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(kFullTurn * 1000 * ToSeconds(i));
    WriteFile(root_ / "tone.wav", EncodeWav(tone));
    EXPECT_THAT(Run("--measure tone.wav"),
                FieldsAre(0, "tone.wav: length 1.000 s, loudness -23.0 LUFS, peak -20.0 dBFS, centroid 1000 Hz\n", ""));
}

}  // namespace
}  // namespace topsy::bake
