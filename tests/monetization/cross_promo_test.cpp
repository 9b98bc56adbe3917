/*
 * Checks the promotion of the program's own apps: how an app is picked by weight, when the close
 * button appears and how a showing ends. The fixture writes a list of three apps and a panel
 * template, and StartPanel puts the panel into a scene. The tests then either drive the panel
 * directly or go through the interstitial unit, whose TryShow gives a task that finishes when the
 * panel closes. Events are read from the stage, links through a replaceable hook.
 */
#include "monetization/crosspromo/cross_promo.h"

#include "ads_stage.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"

namespace topsy::ads {
namespace {

using namespace testing;

// The empty Icon of C is deliberate: it makes C the one app whose pictures can never all be
// loaded.
constexpr std::string_view kAdds = R"({"Adds": [
    {"Name": "A", "Image": "test/square", "Icon": "test/disc", "Title": "Apples", "Url": "https://example.org/a"},
    {"Name": "B", "Image": "test/square", "Icon": "test/disc", "Title": "Boats", "Url": "https://example.org/b"},
    {"Name": "C", "Image": "test/square", "Icon": "", "Title": "Cats", "Url": "https://example.org/c"}]})";

class CrossPromoTest : public AdsStage {
protected:
    // Both files are written before any start. A test that needs another list overwrites it before
    // calling StartPanel.
    CrossPromoTest() {
        Write("CrossPromoAdds.json", kAdds);
        Write("templates/Bundle.yaml", R"(
components:
  - CrossPromoteAddDataProvider
  - CrossPromoteBundleVideo: {m_Player: Video/Video, m_Background: Image/Picture, m_Icon: Image/Icon,
                              m_AppName: Image/Name, m_CloseButton: Image/Close, m_ImagePanel: Image,
                              m_VideoPanel: Video}
children:
  - {name: Video, children: [{name: Video, components: [VideoPlayer]}]}
  - name: Image
    children:
      - {name: Picture, components: [Image]}
      - {name: Icon, components: [Image]}
      - {name: Name, components: [Text]}
      - {name: Close}
)");
    }

    void StartPanel() {
        StartAds(R"(
- name: Canvas
  components: [Canvas]
  children: [{use: Bundle, name: Bundle}]
)");
        Step();
    }
    // Dereferences the panel's instance, so it may only be used after StartPanel.
    static CrossPromoteBundleVideo& Panel() { return *CrossPromoteBundleVideo::Instance; }
    static bool CloseShown() { return Panel().m_CloseButton->IsActiveSelf(); }

    // The id "promo" ends every event name expected below. The attribution does nothing, so only
    // the analytics events matter.
    std::shared_ptr<CrossPromoInterstitial> unit = std::make_shared<CrossPromoInterstitial>(
        "promo", std::make_shared<AdEventsReporter>(std::make_shared<AttributionReporterNoOp>()));
};

TEST_F(CrossPromoTest, WeightsMultiplyTheChanceOfTheirApps) {
    // A takes 3 from its first entry, and the later 7 is ignored. Z matches no app, the 0 for B is
    // raised to 1, and C, which is not named, gets 1: hence 3, 1, 1.
    const auto weighted = CrossPromoteAddDataProvider::Weigh(
        std::string(kAdds), R"({"Weights": [{"Name": "A", "Weight": 3}, {"Name": "Z", "Weight": 9},
                                            {"Name": "B", "Weight": 0}, {"Name": "A", "Weight": 7}]})");
    std::vector<int> weights;
    for (const WeightedAdd& add : weighted) weights.push_back(add.weight);
    EXPECT_THAT(weights, ElementsAre(3, 1, 1));
    // The weight does not fit into 32 bits and must end at the cap instead of wrapping round. C is
    // last in the list, so back() is its entry.
    EXPECT_EQ(
        CrossPromoteAddDataProvider::Weigh(std::string(kAdds), R"({"Weights": [{"Name": "C", "Weight": 9000000000}]})")
            .back()
            .weight,
        CrossPromoteAddDataProvider::kMaxWeight);

    StartPanel();
    Preferences::SetString(CrossPromoteAddDataProvider::kWeightsKey, R"({"Weights": [{"Name": "A", "Weight": 3}]})");
    std::map<std::string, int> picks;
    // LoadAd picks anew on each call. A failed load would be counted under "none" and lower the
    // other numbers.
    for (int i = 0; i < 5000; ++i) ++picks[Panel().LoadAd() ? Panel().Data().unsafeGet().Name : "none"];
    // The weights 3, 1 and 1 add up to 5, so A should get 3/5 of 5000 picks and the others 1/5
    // each. The picks are random, and the margins are more than three standard deviations wide.
    EXPECT_NEAR(picks["A"], 3000, 150);
    EXPECT_NEAR(picks["B"], 1000, 100);
    EXPECT_NEAR(picks["C"], 1000, 100);
}

TEST_F(CrossPromoTest, UnreadableWeightsAreLoggedAndCountForNothing) {
    Start();
    // One entry with a number for its name spoils the whole weights text. The apps themselves
    // remain, each with weight 1.
    const auto weighted = CrossPromoteAddDataProvider::Weigh(std::string(kAdds), R"({"Weights": [{"Name": 3}]})");
    EXPECT_THAT(weighted, SizeIs(3));
    EXPECT_TRUE(std::ranges::all_of(weighted, [](const WeightedAdd& add) { return add.weight == 1; }));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("the weights could not be read")));
}

TEST_F(CrossPromoTest, NoAppsMeansNoPromotionRatherThanAFault) {
    Write("CrossPromoAdds.json", R"({"Adds": []})");
    StartPanel();
    EXPECT_FALSE(Await(unit->Load()));
    EXPECT_FALSE(unit->IsAdLoaded());
    // Showing without a loaded app gives an error result and a single event; it does not throw.
    EXPECT_EQ(Await(unit->TryShow())->ToString(), "[Error:Unexpected error when trying to show.]");
    EXPECT_THAT(TakeEvents(), ElementsAre("ADS_SF_CP_promo"));
}

TEST_F(CrossPromoTest, TheCloseButtonComesAfterFiveSecondsOfGameTimeOfTheNewestShowing) {
    StartPanel();
    ASSERT_TRUE(Panel().LoadAd());
    Panel().InitAd();
    StepSeconds(3);
    // The second InitAd starts the five seconds afresh. Four seconds later the first showing is
    // seven seconds old, and its timer must not bring up the button; at 5.1 seconds the second one
    // does.
    Panel().InitAd();
    StepSeconds(4);
    EXPECT_FALSE(CloseShown());
    StepSeconds(1.1f);
    EXPECT_TRUE(CloseShown());
    Panel().InitAd();
    // At scale 0 game time stands still, so twenty seconds of steps do not bring the button back
    // after the third InitAd has hidden it.
    Time::SetScale(0);
    StepSeconds(20);
    EXPECT_FALSE(CloseShown());
}

TEST_F(CrossPromoTest, EveryEndOfAShowingCountsAsWatched) {
    StartPanel();
    std::vector<std::string> opened;
    // Records whether the panel was already showing when the event came. "empty" each time means
    // that the event is raised before the panel is filled.
    CrossPromoInterstitial::onAdOpened().Add(
        {sink_.get(), [&opened] { opened.push_back(Panel().IsShowing() ? "filled" : "empty"); }});
    std::vector<std::string> links;
    CrossPromoteBundleVideo::openLink = [&links](const std::string& url) { links.push_back(url); };
    // The three ways out are called through member pointers. Each must close the panel, finish the
    // task with the shared Shown result and report the same two events.
    for (const auto end : {&CrossPromoteBundleVideo::OnButtonOpenStore, &CrossPromoteBundleVideo::OnButtonCloseAd,
                           &CrossPromoteBundleVideo::OnVideoError}) {
        auto show = unit->TryShow();
        Step();
        EXPECT_TRUE(Panel().IsShowing());
        (Panel().*end)();
        EXPECT_FALSE(Panel().IsShowing());
        EXPECT_EQ(Await(std::move(show)), InterstitialAd::Shown::instance());
        EXPECT_THAT(TakeEvents(), ElementsAre("ADS_S_CP_promo", "ADS_WS_CP_promo"));
    }
    // The hook is static and refers to the local `links`, so it has to be cleared before this test
    // returns.
    CrossPromoteBundleVideo::openLink = nullptr;
    EXPECT_THAT(opened, ElementsAre("empty", "empty", "empty"));
    // Of the three endings, only opening the store follows a link.
    EXPECT_THAT(links, SizeIs(1));
}

TEST_F(CrossPromoTest, AVideoThatCannotPlayEndsTheShowingAndOneThatEndsShowsThePicture) {
    StartPanel();
    VideoPlayer& player = *Panel().m_Player;
    const Ref<Camera> camera = World::Find("Canvas")->AddComponent<Camera>();
    Panel().SetCamera(camera);
    EXPECT_EQ(player.targetCamera, camera);

    auto show = unit->TryShow();
    Step();
    // The listed apps have pictures but no video, so the test switches the panels to the video
    // state by hand.
    Panel().m_ImagePanel->SetActive(false);
    Panel().m_VideoPanel->SetActive(true);
    player.Play();  // no address: it ends at once, and the picture comes back
    EXPECT_FALSE(Panel().m_VideoPanel->IsActiveSelf());
    EXPECT_TRUE(Panel().IsShowing());
    player.address = "promo.webm";
    player.Play();  // this one fails, which ends the showing
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_EQ(Await(std::move(show)), InterstitialAd::Shown::instance());
    EXPECT_THAT(TakeEvents(), ElementsAre("ADS_S_CP_promo", "ADS_WS_CP_promo"));
}

TEST_F(CrossPromoTest, AnEntryWithAMissingPictureIsNotReady) {
    StartPanel();
    // The picks are random. With equal weights, the chance that fifty of them never hit C is about
    // two in a billion.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(Panel().LoadAd());
        // LoadAd succeeds for C as well; the missing icon shows only in IsAllLoaded.
        EXPECT_EQ(Panel().IsAllLoaded(), Panel().Data().unsafeGet().Name != "C");
    }
}

}  // namespace
}  // namespace topsy::ads
