/*
 * Runs the more-apps dialog and icon against a real server on the loopback address, from the first
 * download to restarts, new versions and failures. Most tests begin with Download, which serves
 * the site, starts the app and waits until both dialog and icon have their content. Tests of a
 * later run call End, change the files, the site or the server, and call StartApp again on the
 * same data folder. Links and events are read from what the stage's host and analytics binding
 * recorded.
 */
#include "engine/storage/files.h"
#include "more_apps_stage.h"
#include "services/back/back_manager.h"
#include "services/kidlock/kid_lock.h"

namespace topsy {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class MoreAppsTest : public MoreAppsStage {
protected:
    // Each version has a folder of its own under MoreApps; the icon's files lie apart, under
    // MoreAppsIconInfo.
    std::filesystem::path Folder(std::string_view version = "1") const { return data_.Path() / "MoreApps" / version; }
    /// A first run that downloads everything.
    void Download() {
        Listen();
        StartApp();
        // The dialog and the icon load on their own, so each is waited for.
        StepUntil([] { return Dialog().m_AppsLoaded; });
        StepUntil(IconShown);
    }
    static float Height(std::string_view path) { return The<GuiRect>(path).SizeDelta().y; }
};

TEST_F(MoreAppsTest, AFirstStartDownloadsTheContentAndShowsItInAnswerOrder) {
    Download();
    EXPECT_EQ(Preferences::GetString("MoreAppsVersion"), "1");
    EXPECT_EQ(Preferences::GetString("MoreAppsIconInfoVersion"), "1");
    for (const char* file : {"Main.png", "MainIcon.png", "Ann.png", "Bo.png", "Cy.png"}) {
        EXPECT_EQ(ReadFile(Folder() / file), Png()) << file;
    }
    EXPECT_EQ(ReadFile(data_.Path() / "MoreAppsIconInfo" / "1" / "Icon.png"), Png());
    EXPECT_THAT(Blocks(), ElementsAre("Ann", "Bo", "Cy"));
    EXPECT_EQ(The<Text>("Gui/MoreApps/Panel/Content/List/Ann/Name").text, "Ann");
    EXPECT_EQ(The<Text>("Gui/MoreApps/Panel/Content/Featured/Name").text, "Star");
    EXPECT_TRUE(At("Gui/MoreApps/Panel/Content/List/Ann/Video").IsActiveSelf());
    EXPECT_FALSE(At("Gui/MoreApps/Panel/Content/List/Bo/Video").IsActiveSelf());
    EXPECT_TRUE(The<Image>("Gui/MoreApps/Panel/Content/Featured/Icon/Picture").sprite);
    EXPECT_TRUE(The<Image>("Gui/MoreAppsIcon/Picture").sprite);
    // The pictures are fetched and decoded while frames go on; a frame that waited for all of that
    // would show up here.
    EXPECT_LT(longestFrame_.count(), 0.4);
}

TEST_F(MoreAppsTest, OpeningLaysOutTheListOnceAndTheBackKeyClosesIt) {
    Download();
    Dialog().OpenStore();
    Dialog().OpenStore();  // a second tap while it opens
    Step(40);
    // The last of three blocks sits at -370: the list is 165 + 370 + 40 high, the footer under it.
    EXPECT_FLOAT_EQ(Height("Gui/MoreApps/Panel/Content/List"), 575);
    // The footer starts where the list ends: 600 down to the list and 575 for its height, so at
    // -1175.
    EXPECT_FLOAT_EQ(The<GuiRect>("Gui/MoreApps/Panel/Content/Footer").AnchoredPosition().y, -600 - 575);
    // The content grows from the template's 1400 to 1715, of which 540 lie below the end of the
    // list.
    EXPECT_FLOAT_EQ(Height("Gui/MoreApps/Panel/Content"), 575 + 600 + 540);
    EXPECT_FALSE(At("Gui/MoreApps/Panel/Preloader").IsActiveSelf());
    // Two calls of OpenStore leave one entry, so a single press of the back key is enough to close
    // the dialog.
    EXPECT_EQ(BackManager::Instance->m_Entities.size(), 1u);
    EXPECT_TRUE(Dialog().IsOpened());

    driver_->Back();
    Step(150);
    EXPECT_FALSE(Dialog().IsOpened());
    EXPECT_FALSE(At("Gui/MoreApps/Panel").IsActiveSelf());
    EXPECT_THAT(BackManager::Instance->m_Entities, IsEmpty());
}

TEST_F(MoreAppsTest, ContentThatArrivesAfterTheOpeningIsLaidOutAndHidesTheLoader) {
    Listen();
    StartApp();
    Step();
    Dialog().OpenStore();
    // Checked without a step in between: the loader shows from the call itself.
    EXPECT_TRUE(At("Gui/MoreApps/Panel/Preloader").IsActiveSelf());
    StepUntil([] { return Dialog().m_AppsLoaded; });
    // The flag is set before the layout has settled, so a few frames follow before the heights are
    // read.
    Step(3);
    EXPECT_FALSE(At("Gui/MoreApps/Panel/Preloader").IsActiveSelf());
    EXPECT_FLOAT_EQ(Height("Gui/MoreApps/Panel/Content/List"), 575);
}

TEST_F(MoreAppsTest, EveryLinkOpensOnlyAfterTheRightAnswer) {
    Download();
    Dialog().OpenStore();
    Step(40);
    const std::string at = "Gui/MoreApps/Panel/Content/";
    // Open and Icon lead to the same link and event, while Video has its own of both. Cy's video
    // id, "c 3&x", has to arrive escaped, with the space as %20 and the ampersand as %26, or the
    // address would be cut at the ampersand.
    const struct {
        std::string button;
        std::string link;
        std::string event;
    } table[] = {
        {"Featured/Open", "https://play.example.org/star", "MA_Click_Star"},
        {"Featured/Icon", "https://play.example.org/star", "MA_Click_Star"},
        {"Featured/Video", "https://video.example.org/watch?v=star", "MA_Watch_Star"},
        {"List/Ann/Open", "https://play.example.org/Ann", "MA_Click_Ann"},
        {"List/Bo/Icon", "https://play.example.org/Bo", "MA_Click_Bo"},
        {"List/Cy/Video", "https://video.example.org/watch?v=c%203%26x", "MA_Watch_Cy"},
        {"Footer/Rate", "https://play.example.org/rate", ""},
        {"Footer/Website", "https://www.example.org/topsy-tower", ""},
    };
    for (const auto& row : table) {
        events_.clear();
        ButtonAt(at + row.button).clicked.Raise();
        Step(20);
        EXPECT_TRUE(KidLock::Instance->IsOpen()) << row.button;
        // A wrong answer first: it must open nothing and still leave the lock ready for the right
        // one.
        Answer("11");
        EXPECT_THAT(Links(), IsEmpty()) << row.button;
        Answer("42");
        // Links hands each link over once, so a row sees only its own.
        EXPECT_THAT(Links(), ElementsAre(row.link)) << row.button;
        if (!row.event.empty()) {
            EXPECT_THAT(events_, ElementsAre(row.event)) << row.button;
        }
        EXPECT_FALSE(KidLock::Instance->IsOpen());
    }
    // Closing the gate opens nothing, and the next answer does not either.
    ButtonAt(at + "List/Ann/Open").clicked.Raise();
    KidLock::Instance->OnBack();
    Step(20);
    // Opens the lock again with no button behind it. Were Ann's action still waiting from before
    // the back key, this right answer would set it off.
    KidLock::Instance->InitLock();
    Answer("42");
    EXPECT_THAT(Links(), IsEmpty());
}

TEST_F(MoreAppsTest, ASecondSetupReplacesTheFirstWithItsActions) {
    Download();
    // Sets the dialog up a second time over content that is already there. Blocks that were added
    // and not replaced would give six names.
    Dialog().LoadFromPersistentIfPossible();
    Step();
    EXPECT_THAT(Blocks(), ElementsAre("Ann", "Bo", "Cy"));
    ButtonAt("Gui/MoreApps/Panel/Content/List/Ann/Open").clicked.Raise();
    // Clicked while Ann's request still waits for its answer. The later request takes its place,
    // so one right answer opens one link, the rate page. A button that had kept its action from
    // the first setup as well would open it twice.
    ButtonAt("Gui/MoreApps/Panel/Content/Footer/Rate").clicked.Raise();
    Answer("42");
    EXPECT_THAT(Links(), ElementsAre("https://play.example.org/rate"));
}

TEST_F(MoreAppsTest, ARestartWithTheServerDownShowsWhatWasKept) {
    Download();
    End();
    // The preferences and the data folder outlive the run, so the kept version has to be enough by
    // itself.
    server_.Stop();
    StartApp();
    StepUntil([] { return Dialog().m_AppsLoaded; });
    StepUntil(IconShown);
    EXPECT_THAT(Blocks(), ElementsAre("Ann", "Bo", "Cy"));
    // No answer about the version came, so there is none to compare with the kept one.
    EXPECT_FALSE(Dialog().m_RemoteVersion);
}

TEST_F(MoreAppsTest, AKeptVersionWhosePicturesHaveGoneIsDownloadedAgain) {
    Download();
    End();
    // The version still agrees with the server's, so only the lost file can set off the new
    // download.
    std::filesystem::remove(Folder() / "Bo.png");
    StartApp();
    StepUntil([] { return Dialog().m_AppsLoaded; });
    EXPECT_EQ(ReadFile(Folder() / "Bo.png"), Png());
}

TEST_F(MoreAppsTest, ANewVersionGoesIntoAFolderOfItsOwnAndTheOldOneStays) {
    Download();
    End();
    site_->version = "2";
    site_->apps = Apps({{"Dee", ""}});
    site_->pictures["Dee.png"] = Png();
    StartApp();
    Step();
    // What was kept shows while the new version comes.
    EXPECT_THAT(Blocks(), ElementsAre("Ann", "Bo", "Cy"));
    // Waits for the preference because m_AppsLoaded is no help here: the kept content sets it too.
    StepUntil([] { return Preferences::GetString("MoreAppsVersion") == "2"; });
    Step();
    EXPECT_THAT(Blocks(), ElementsAre("Dee"));
    EXPECT_TRUE(std::filesystem::exists(Folder("2") / "Dee.png"));
    EXPECT_TRUE(std::filesystem::exists(Folder("1") / "Ann.png"));
}

// A full disk, or a file where the data folder should be: nothing can be kept, so nothing shows, and each download is
// given up with a warning while the game plays on.
TEST_F(MoreAppsTest, ADataFolderThatCannotBeWrittenGivesTheDownloadsUpQuietly) {
    options_.dataFolder = data_.Path() / "blocked";
    // A false result means the file was written. It now stands where the app expects a folder, so
    // folders cannot be made below it.
    ASSERT_FALSE(WriteFileAtomically(options_.dataFolder, "not a folder"));
    Listen();
    StartApp();
    std::vector<std::string> given;
    // StepUntil calls the check once more after its loop, and TakeLog hands each line over once.
    // The lines are therefore gathered outside the lambda, where the last call still finds both.
    StepUntil([&] {
        for (const LogLine& line : driver_->Host().TakeLog()) {
            if (line.ToString().find("Cant write") != std::string::npos) given.push_back(line.ToString());
        }
        return given.size() == 2;
    });
    EXPECT_THAT(given, testing::Each(testing::StartsWith("Warning: "))) << "the dialog's and the icon's";
    // Frames enough for a download that was merely put off to start again.
    Step(50);
    EXPECT_FALSE(Dialog().IsDownloading());
    EXPECT_FALSE(Icon().IsDownloading());
    EXPECT_FALSE(Dialog().m_AppsLoaded);
    EXPECT_FALSE(IconShown());
}

TEST_F(MoreAppsTest, WithTheShippedSettingsNothingIsAskedShownOrLogged) {
    // Without Listen no settings file points at the test's server.
    StartApp();
    Step(200);
    EXPECT_FALSE(Dialog().IsChecking());
    EXPECT_FALSE(Dialog().m_AppsLoaded);
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "MoreApps"));
    EXPECT_THAT(TakeFaults(), IsEmpty());
}

TEST_F(MoreAppsTest, TheIconWaitsForTheRemoteValues) {
    Listen();
    // The server is up and would answer. Only the remote values are held back, and the icon's
    // version is one of them.
    StartApp(false);
    Step(200);
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "MoreAppsIconInfo"));
}

}  // namespace
}  // namespace topsy
