#include <nlohmann/json.hpp>

#include "engine/host/options.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/outside/ad_standins.h"
#include "play.h"
#include "services/devconsole/dev_console.h"

namespace topsy {
namespace {

using namespace testing;

/// The building with all three ad networks on, as content/examples/ads has them.
class AdsPlay : public Play {
protected:
    AdsPlay() : Play({1280, 720}, 1, BundledResources().back() / "examples" / "ads") {}

    void EnterBuilding() {
        WaitForState("IntroState");
        Wait(1);
        Tap("Intro/GUI/PlayButton/Play");
        Wait(1);
        Tap("Intro/GUI/Levels/Floor1");
        WaitForState("GameState");
    }
    static bool CardShown() { return !outside::AdTestCard::OpenCards().empty(); }
    /// Rides up or down, and waits for the ride to end.
    void Ride(std::string_view arrow) {
        Tap(arrow);
        Wait(2.5f);
    }
    /// The names of the events in the analytics file.
    std::vector<std::string> Logged() const {
        std::vector<std::string> names;
        const std::string text = ReadFile(data_.Path() / "services.jsonl").value_or("");
        for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            const auto line = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
            if (line.is_object() && line.contains("name")) names.push_back(line["name"].get<std::string>());
        }
        return names;
    }
};

TEST_F(AdsPlay, ARideIsFollowedByAnInterstitialThatTheChildCloses) {
    EnterBuilding();
    Wait(8);
    ASSERT_TRUE(ads::AdsManager::Instance()->IsInterstitialAvailable());
    Ride("App/GUI/UD/Dock/Up/Up");
    ASSERT_TRUE(CardShown());
    Tap("AdTestCard/Close");
    EXPECT_FALSE(CardShown());

    // Play goes on: the spacing lets the next rides go by without an ad.
    Ride("App/GUI/UD/Dock/Down/Down");
    EXPECT_FALSE(CardShown());
    Ride("App/GUI/UD/Dock/Up/Up");
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(driver_->App().currentFloor(), 1);

    const std::vector<std::string> logged = Logged();
    EXPECT_THAT(logged, IsSupersetOf({"ADS_CS_LP_lp-interstitial", "ADS_S_LP_lp-interstitial",
                                      "ADS_WS_LP_lp-interstitial", "ad_impression", "ADS_CS_LP_lp-rewarded"}));
    EXPECT_THAT(logged, Contains("ADS_Remote_Fetched_After_Timeout"));
}

TEST_F(AdsPlay, TheConsoleShowsARewardedAd) {
    EnterBuilding();
    Wait(8);
    DevConsole& console = DevConsole::Instance();
    console.ShowPinLock();
    auto& panel = static_cast<ImGuiDevOptionsPanel&>(console.Panel());
    for (const char digit : std::string("4071")) panel.PressPinKey(std::string(1, digit));
    ASSERT_TRUE(panel.IsShown());
    // The first unit's buttons are those of the mediation network's rewarded unit.
    ASSERT_TRUE(panel.PressButton("Show"));
    Wait(0.5f);
    ASSERT_TRUE(CardShown());
    // The options panel keeps the fingers while it is open; the back key closes the card, as it closes an ad.
    PressBack();
    EXPECT_FALSE(CardShown());
    Wait(1.5f);
    EXPECT_THAT(Logged(), IsSupersetOf({"ADS_S_LP_lp-rewarded", "ADS_WS_LP_lp-rewarded", "ad_impression"}));
}

}  // namespace
}  // namespace topsy
