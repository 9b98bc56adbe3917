/*
 * Checks that preferences survive from run to run and through failed saves, and that resources are
 * found in layered folders. The tests work in the fixture's own folder and look at the stored file
 * through Saved. Starting a new run ends the old one, which saves as well, so a file has to be
 * prepared after End and before Start. The full disk is imitated with the process's limit on file
 * size.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

class Storage : public Stage {
protected:
    Storage() { options_.dataFolder = folder_.Path() / "data"; }
    // Ends the run while the fixture's members are still there, as the last save needs the folder.
    ~Storage() override { End(); }

    /// Saves a new value while no file may grow beyond a few bytes. `action` is what the signal for that does.
    static bool SaveOnAFullDisk(void (*action)(int)) {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // The hard limit stays as it is, because a process without privileges could not raise it
        // again.
        const rlimit tight{8, usual.rlim_max};
        // By default this signal ends the process. If it is ignored, the write fails with an error
        // instead.
        const auto usualAction = std::signal(SIGXFSZ, action);
        setrlimit(RLIMIT_FSIZE, &tight);
        Preferences::SetInt("stars", 2);
        const bool saved = Preferences::Save();
        // The limit holds for the whole process, so it is lifted before anything else writes a
        // file.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, usualAction);
        return saved;
    }

    std::optional<std::string> Saved() const { return ReadFile(options_.dataFolder / "preferences.json"); }
};

TEST_F(Storage, PreferencesKeepTheirValuesAndKindsFromRunToRun) {
    Start();
    Preferences::SetInt("stars", -3);
    Preferences::SetFloat("whole", 2);
    Preferences::SetFloat("tenth", 0.1f);
    // JSON has no infinity, and the lone byte 0xff below is not UTF-8. Neither may spoil the save
    // for the other values.
    Preferences::SetFloat("lost", std::numeric_limits<float>::infinity());
    Preferences::SetString("name", "Åsa \"\n");
    Preferences::SetString("rubbish", "\xff");
    // Pausing saves without a call to Save. The value set after it is left to the save at the end
    // of the run.
    driver_->Pause();
    Step();
    EXPECT_THAT(Saved(), Optional(HasSubstr("stars")));
    Preferences::SetInt("late", 1);

    Start();
    // -3 from the save at the pause and 1 from the one at the end.
    EXPECT_EQ(Preferences::GetInt("stars") + Preferences::GetInt("late"), -2);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "Åsa \"\n");
    // The kind is stored along with the value: a float of 2 is not an int, so the default comes
    // back.
    EXPECT_EQ(Preferences::GetInt("whole", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("other"));
}

TEST_F(Storage, AFullDiskOrAKillDuringASaveLeavesTheOldValues) {
    Start();
    Preferences::SetInt("stars", 1);
    ASSERT_TRUE(Preferences::Save());
    const auto before = Saved();

    // The death test runs in a child process, which is killed in the middle of its write. The file
    // is shared with it, but the value 2 it sets is not.
    EXPECT_EXIT(SaveOnAFullDisk([](int) { std::raise(SIGKILL); }), KilledBySignal(SIGKILL), "");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(SaveOnAFullDisk(SIG_IGN));
    EXPECT_EQ(Saved(), before);

    // The failed save has kept the new value in memory, so trying again is enough.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_NE(Saved(), before);
}

TEST_F(Storage, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
    // One text is cut short, one is valid JSON but no object, and one has a number too large for
    // an int. The good "stars" in two of them is not used either, as a file is taken whole or not
    // at all.
    const std::string damaged[]{R"({"stars": 1, "na)", "[1]", R"({"stars": 1, "z": 99999999999})"};
    for (const std::string& text : damaged) {
        // The previous round's run would otherwise save over the damaged text at its end.
        End();
        Write("data/preferences.json", text);
        Start();
        EXPECT_FALSE(Preferences::HasKey("stars"));
        Preferences::SetInt("stars", 2);
    }
    End();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadFile(options_.dataFolder / ("preferences.json.unreadable-" + std::to_string(i + 1))), damaged[i]);
    }
}

TEST_F(Storage, ResourcesAreLaidOverEachOtherAndPathsCannotLeaveThem) {
    Write("base/Language/Main.json", "base");
    Write("base/Language/more/German.csv", "German");
    Write("over/Language/Main.csv", "over");
    Write("secret.txt", "secret");
    // The folders below hold no scene that Start could load.
    app_.firstScene.clear();
    options_.resourceFolders = {folder_.Path() / "over", folder_.Path() / "base"};
    Start();

    // Names carry no extension, so Main.csv hides Main.json from the later folder and the name is
    // listed once.
    EXPECT_THAT(Resources::List("Language/"), ElementsAre("Language/Main", "Language/more/German"));
    EXPECT_THAT(Resources::List("Nowhere"), IsEmpty());
    EXPECT_EQ(Resources::ReadText("Language/Main"), "over");
    EXPECT_EQ(Resources::ReadText("Language/more/German"), "German");
    EXPECT_FALSE(Resources::ReadText("../secret"));
    // Joining a folder with an absolute path gives just the absolute path, so this has to be
    // refused apart from "..".
    EXPECT_FALSE(Resources::Read((folder_.Path() / "secret.txt").string()));
}

}  // namespace
}  // namespace topsy
