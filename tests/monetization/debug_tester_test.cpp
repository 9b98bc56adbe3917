/*
 * Presses the debug buttons of the developer console and compares the message window or the log
 * line that follows. The fixture writes the console's configuration, a message template and an ads
 * configuration with two rewarded units, then StartManager brings up the ads manager. Press goes
 * to the panel directly, so a test calls OpenConsole only where the opening itself matters. That
 * opening matters for the unit buttons, because the set of units present at that moment decides
 * which buttons appear.
 */
#include "monetization/ads/debug_tester.h"

#include "ads_stage.h"
#include "monetization/ads/interstitial_gate.h"
#include "monetization/outside/ad_standins.h"
#include "services/devconsole/dev_console.h"

namespace topsy::ads {
namespace {

using namespace testing;

class DebugTesterTest : public AdsStage {
protected:
    DebugTesterTest() {
        // OpenConsole types this access code digit by digit, so the two must be changed together.
        Write("DevConsole.json", R"({"Sequence": [0, 1, 3, 2], "AccessCode": "4071"})");
        Write("templates/PopupMessage.yaml", R"(
components: [{PopupMessage: {_title: Title, _description: Text, _okButton: Ok}}]
children:
  - {name: Title, components: [Text]}
  - {name: Text, components: [Text]}
  - {name: Ok, components: [{GuiRect: {size: [100, 100]}}, Image, Button]}
)");
        // One rewarded unit for each of two networks, and no push ads. The tests look for the unit
        // "r".
        SetDefaults(R"({"kidoz": {}, "levelPlay": {}, "waterfallSettings": {},
            "pullRewardedAds": [{"adNetwork": "CrossPromo", "adType": "Interstitial", "adUnitId": "r"},
                                {"adNetwork": "Kidoz", "adType": "Rewarded", "adUnitId": "k"}],
            "pushAds": []})");
    }

    void StartManager() {
        StartAds(R"([{name: Gui, components: [Canvas]}])");
        AdsManager::Initialize(std::make_shared<InterstitialAdsProvider>(),
                               std::make_shared<AttributionReporterNoOp>());
        Step();
    }
    static void OpenConsole() {
        DevConsole::Instance().ShowPinLock();
        for (const char digit : std::string("4071")) Panel().PressPinKey(std::string(1, digit));
    }
    static ImGuiDevOptionsPanel& Panel() { return static_cast<ImGuiDevOptionsPanel&>(DevConsole::Instance().Panel()); }
    /// The title and text of the message window after pressing the button.
    std::string Press(const std::string& title) {
        // Two different failures are told apart: "no button" means the panel has no such title,
        // "no message" means the press opened no window within two steps.
        if (!Panel().PressButton(title)) return "no button";
        Step(2);
        const Ref<PopupMessage> window = DevConsole::Instance().popupMessage;
        return window ? window->_title->text + ": " + window->_description->text : "no message";
    }
};

TEST_F(DebugTesterTest, TheQualityChecksTellWhetherTheIdIsBlockedAndTheFetchedConfigurationParses) {
    StartManager();
    EXPECT_EQ(Press("AD_ID implementation"), "Success!: AD ID is blocked correctly.");
    // An id with digits other than zero counts as not blocked. The next bridge has the zero id but
    // limits tracking, and that gets a failure text of its own.
    outside::UseAdvertisingIdBridge(std::make_shared<outside::StandInAdvertisingIdBridge>(
        outside::IAdvertisingIdBridge::Info{.id = "12345678-0000-0000-0000-000000000000"}));
    EXPECT_EQ(Press("AD_ID implementation"), "Fail: AD ID is not blocked, contact developers to fix it!");
    outside::UseAdvertisingIdBridge(
        std::make_shared<outside::StandInAdvertisingIdBridge>(outside::IAdvertisingIdBridge::Info{
            .id = "00000000-0000-0000-0000-000000000000", .limitAdTrackingEnabled = true}));
    EXPECT_EQ(Press("AD_ID implementation"), "Fail: Disable limit tracking in Android settings!");

    EXPECT_EQ(Press("Validate ads RemoteConfig"), "Fail: Remote config not yet fetched. Check internet connection.");
    auto fetched = std::make_shared<TableFetched>();
    // An empty object is sound JSON, yet it is refused as an ads configuration.
    fetched->strings["AdsPriority"] = "{}";
    Fetch(fetched);
    EXPECT_EQ(Press("Validate ads RemoteConfig"), "Fail: Remote config could not be parsed. Fix remote configuration!");
    TakeFaults();
}

TEST_F(DebugTesterTest, UnitButtonsComeWithTheFirstOpeningForTheUnitsThatExistThen) {
    StartManager();
    // No time has passed since the start, so no unit exists yet and the opening adds no unit
    // buttons.
    OpenConsole();
    EXPECT_EQ(Press("Get current state."), "no button");
    // The units made later get buttons only from a manager made after them.
    StepSeconds(1.1f);
    EXPECT_EQ(Press("Get current state."), "no button");

    // A fresh manager is given 1.1 s to make its units before the console opens, the reverse of
    // the order above.
    End();
    StartManager();
    StepSeconds(1.1f);
    OpenConsole();
    EXPECT_EQ(Press("Get current state."), "State: r state is Penalized.");
    EXPECT_EQ(Press("Is ready?"), "READY?: r is Not ready");
    // The outcome of a show is read from the log, so the panel is pressed without waiting for a
    // window.
    EXPECT_TRUE(Panel().PressButton("Show"));
    StepSeconds(0.1f);
    EXPECT_THAT(LinesWith("Rewarded ad [r] was shown with a result [Error:Unexpected error when trying to show.]."),
                SizeIs(1));
    EXPECT_EQ(DebugTester::Category("Interstitial", AdNetworkType::Kidoz, "x"), "[Kidoz Interstitial:x]");
}

}  // namespace
}  // namespace topsy::ads
