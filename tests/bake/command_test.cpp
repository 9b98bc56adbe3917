/*
 * Runs the bake command as a separate process and checks what a user of the shell sees: exit
 * status, output, messages and the files left behind. Each test puts its inputs in the workspace,
 * and Run starts the command from the workspace root.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <tuple>

#include "bake/art/image.h"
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
        // Changing to the root first lets the tests pass relative paths, which the command repeats
        // in its messages.
        const int status = std::system(
            fmt::format("cd '{}' && '{}' {} >stdout 2>stderr", root_.string(), TOPSY_BAKE_COMMAND, arguments).c_str());
        // std::system returns a wait status, from which the exit code has to be extracted.
        return {WEXITSTATUS(status), ReadFile(root_ / "stdout"), ReadFile(root_ / "stderr")};
    }
};

TEST_F(Command, IsSilentOnSuccessAndReportsEveryFailingFile) {
    Write("art/good.svg", Svg("<g id='a'><circle r='2'/><text>5</text></g>"));
    Write("sound/good.yaml", "A: {layers: [{instrument: flute, notes: C5:0.1}]}");
    EXPECT_THAT(Run("content out"), FieldsAre(0, "", ""));

    // The good files stay in place, and one run must report all three bad ones, art before sound.
    Write("art/x.svg", Svg("<g id='a'/>"));
    Write("art/y.svg", Svg("<g>"));
    Write("sound/z.yaml", "A: {}");
    EXPECT_THAT(
        Run("content out"),
        FieldsAre(1, "", MatchesRegex("content/art/x.svg:2: .*\ncontent/art/y.svg:2: .*\ncontent/sound/z.yaml:1: .*")));
}

TEST_F(Command, RefusesToBakeOverItsSources) {
    Write("art/good.svg", Svg(""));
    // The "./" makes the two arguments differ as text though they name the same folder.
    EXPECT_THAT(Run("content ./content"), FieldsAre(1, "", HasSubstr("content folder")));
    EXPECT_TRUE(std::filesystem::exists(options_.content / "art/good.svg"));
}

TEST_F(Command, MeasuresAKnownTone) {
    Samples tone(kSampleRate);
    // An amplitude of 0.1 peaks at 20 * log10(0.1) = -20 dBFS. A sine's mean power lies 3 dB below
    // its peak, hence -23.0 LUFS at 1000 Hz, where the loudness weighting evens out.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(kFullTurn * 1000 * ToSeconds(i));
    WriteFile(root_ / "tone.wav", EncodeWav(tone));
    EXPECT_THAT(Run("--measure tone.wav"),
                FieldsAre(0, "tone.wav: length 1.000 s, loudness -23.0 LUFS, peak -20.0 dBFS, centroid 1000 Hz\n", ""));
}

TEST_F(Command, DrawsAPictureAtTheSideAskedAndRefusesOneItCannotDraw) {
    Write("icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
                             <rect width="5" height="10" fill="#ff6f61"/>
                             <rect x="5" y="5" width="5" height="5" fill="#6400ff" opacity=".5"/></svg>)");
    EXPECT_THAT(Run("--picture content/icon.svg 8 out/8x8/icon.png"), FieldsAre(0, "", ""));
    const Image image = Image::FromPng(ReadFile(root_ / "out/8x8/icon.png"));
    EXPECT_EQ(image.GetSize().width, 8);
    EXPECT_EQ(image.GetSize().height, 8);
    // At 0.8 pixels per unit the shapes meet at pixel 4, so the three samples fall in the left
    // half, the empty upper right and the half-clear lower right.
    EXPECT_EQ(image.At(1, 6), (Texel{0xff, 0x6f, 0x61, 0xff}));
    EXPECT_EQ(image.At(6, 1).alpha, 0);
    // 100 * 128 / 255 is stored as 50, and 50 * 255 / 128 = 99.6 has to round up to give 100
    // again.
    EXPECT_EQ(image.At(6, 6), (Texel{100, 0, 255, 128})) << "premultiplied, red is 50; truncating would give 99";

    Write("broken.svg", "<svg");
    for (const auto& [arguments, words] : {std::pair{"content/icon.svg 0 x.png", "side"},
                                           {"content/icon.svg 5000 x.png", "side"},
                                           {"content/icon.svg 8px x.png", "side"},
                                           {"content/absent.svg 8 x.png", "absent.svg"},
                                           {"content/broken.svg 8 x.png", "broken.svg"}}) {
        EXPECT_THAT(Run(fmt::format("--picture {}", arguments)), FieldsAre(1, "", HasSubstr(words))) << arguments;
    }
    // Every refused call names the same target, so this one check covers them all.
    EXPECT_FALSE(std::filesystem::exists(root_ / "x.png"));
}

}  // namespace
}  // namespace topsy::bake
