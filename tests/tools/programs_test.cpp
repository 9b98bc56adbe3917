/*
 * Starts the built programs through a shell in a temporary folder and judges them by exit code,
 * standard output and standard error. Each call to the runner overwrites the two captured files,
 * so an outcome holds its own copies of the text. The display variables are removed, which makes
 * the results independent of the desktop on which the tests run.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/storage/files.h"
#include "engine/storage/temporary_folder.h"

namespace topsy {
namespace {

using namespace testing;

/// Runs the built programs as a person would.
class Programs : public Test {
protected:
    struct Outcome {
        int exitCode;
        std::string out;
        std::string errors;
    };

    /// In `command`, $B is the folder of the programs.
    Outcome Run(const std::string& command) const {
        // The redirections bind to the last part of the command only. A command of several parts
        // whose whole output matters needs parentheses, as in the audio test.
        const int status = std::system(
            fmt::format("cd '{}' && B='{}' && unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR && {} >out 2>errors",
                        folder_.Path().string(), TOPSY_PROGRAMS, command)
                .c_str());
        return {WEXITSTATUS(status), ReadFile(folder_.Path() / "out").value(),
                ReadFile(folder_.Path() / "errors").value()};
    }

    TemporaryFolder folder_;
};

TEST_F(Programs, ABadOptionGivesTheUsage) {
    // Covers an unknown option, malformed and out-of-range values, a missing folder and a stray
    // word. Each must fail with the usage on standard error and nothing on standard output.
    for (const char* options : {"--fast", "--size 1280", "--size 0x0", "--seed -1", "--resources nowhere", "stray"}) {
        for (const char* program : {"topsy", "topsy-drive"}) {
            EXPECT_THAT(Run(fmt::format("\"$B\"/{} {} </dev/null", program, options)),
                        FieldsAre(Ne(0), "", HasSubstr("Usage:")))
                << program << " " << options;
        }
    }
}

TEST_F(Programs, TheDriverAnswersEachLineWithOneAndTakesResourcesFromAFolder) {
    // The returned value is an error, so false means that the file was written.
    ASSERT_FALSE(WriteFileAtomically(folder_.Path() / "over/scenes/Main.yaml", "[name: Only]"));
    EXPECT_THAT(
        Run("printf 'step 3\\nstatus\\n' | \"$B\"/topsy-drive --resources over"),
        FieldsAre(0, MatchesRegex("\\{\"ok\":true\\}\n[^\n]*\"frame\":3,\"objects\":1,\"errors\":0[^\n]*\n"), ""));
}

TEST_F(Programs, TheGameSaysWhatIsMissingAndFails) {
    // The x11 driver can't open without the display variables that the runner has removed.
    EXPECT_THAT(Run("SDL_VIDEODRIVER=x11 \"$B\"/topsy --data-dir ."), FieldsAre(1, "", HasSubstr("No display")));
    EXPECT_THAT(Run("SDL_VIDEODRIVER=dummy \"$B\"/topsy --data-dir ."),
                FieldsAre(1, "", HasSubstr("OpenGL ES 3.0 is missing")));
}

TEST_F(Programs, TheGamePlaysOnWithoutAnAudioDeviceAndEndsWhenAskedTo) {
    // The signal is sent once the game has said that it is up, or after a minute at the latest.
    const Outcome outcome =
        Run(R"((SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none "$B"/topsy --data-dir . --size 320x240 &
        for try in $(seq 600); do grep -q silence errors && break; sleep 0.1; done; sleep 0.3; kill $!; wait $!))");
    // The shell's wait passes on the game's own status. Zero shows that it closed down by itself;
    // a process killed by the signal would give 128 + 15 = 143.
    EXPECT_THAT(outcome,
                FieldsAre(0, "", AllOf(HasSubstr("playing in silence"), Not(ContainsRegex("Error|Exception")))));
}

}  // namespace
}  // namespace topsy
